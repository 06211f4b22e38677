#include "base/function/connectState.h"

namespace gq {

ConnectState _connect_state;

void reset_connect_state() { _connect_state = ConnectState(); }

}  // namespace gq
