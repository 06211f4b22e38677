// The requests of start, account and support: `load` brings the account and
// the server's settings, `login` signs in, `register` makes an account,
// `change` renames it, `recountrank` recounts its positions, `track`
// reports and `mail` sends the contact form.
#pragma once

#include "base/modules.h"

namespace gq::base::function::connect {

// Files the requests below by their names.
void add_account_requests();

void load(const ModuleArgs& args);
// The after-game flag of the rankings hub.
void recountrank(const ModuleArgs& args);
// An argument handed on to the sign-in form.
void login(const ModuleArgs& args);
// The request `register`, a reserved word of C++.
void register_(const ModuleArgs& args);
// An argument handed on to the account screen.
void change(const ModuleArgs& args);
void track(const ModuleArgs& args);
// A record whose fields replace those of the form.
void mail(const ModuleArgs& args);

}  // namespace gq::base::function::connect
