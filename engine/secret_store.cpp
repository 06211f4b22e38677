/*
 * Keeps named secrets behind one interface, held in process memory, in a JSON document or in the
 * desktop's Secret Service through libsecret. The desktop store forwards its calls to a backing
 * picked on the first one and kept from then on. It picks the service when a session bus address
 * is set, the library loads and a trial lookup gives no error, and the file otherwise. The file
 * and desktop stores hold a reference to the caller's Documents, which must outlive them.
 */
#include "engine/secret_store.h"

#include <libsecret/secret.h>

#include <cstdlib>
#include <iostream>
#include <map>

#include "core/json.h"
#include "core/value.h"
#include "engine/files.h"
#include "engine/shared_library.h"

namespace gq::engine {

namespace {

class MemoryStore : public SecretStore {
 public:
  std::optional<std::string> get(const std::string& key) const override {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
  }
  bool set(const std::string& key, const std::string& value) override {
    values_[key] = value;
    return true;
  }
  bool remove(const std::string& key) override {
    // Erasing an absent key does nothing and still counts as success.
    values_.erase(key);
    return true;
  }

 protected:
  // Protected because FileStore inherits get unchanged and uses this map as its loaded copy of the
  // document.
  std::map<std::string, std::string> values_;
};

// Every secret in one JSON object, rewritten whole on each change.
class FileStore final : public MemoryStore {
 public:
  explicit FileStore(Documents& documents) : documents_(documents) {
    if (!documents_.exists(kFile)) return;
    auto text = documents_.read(kFile);
    // A failed read and undecodable text both leave value empty, so they take the same path below
    // as a document that isn't a table. The store then starts with no entries.
    auto value = text ? json::decode_wire(*text) : std::nullopt;
    if (!value || !value->is_table()) {
      // Kept aside rather than overwritten, so that nothing is lost.
      documents_.rename(kFile, std::string(kFile) + ".bad");
      std::cerr << "geoquiz: the secret store " << documents_.folder() << "/" << kFile
                << " could not be read; it was moved aside as " << kFile << ".bad\n";
      return;
    }
    value->tab().each([&](const Key& k, const Value& v) {
      if (k.is_string() && v.is_string()) values_[k.string()] = v.as_string();
    });
  }
  bool set(const std::string& key, const std::string& value) override {
    // Copied before the change so that save can put the map back if the write fails; memory then
    // never holds a value that the document lacks.
    auto old = values_;
    MemoryStore::set(key, value);
    return save(std::move(old));
  }
  bool remove(const std::string& key) override {
    // An absent key succeeds without rewriting the document.
    if (!values_.count(key)) return true;
    auto old = values_;
    MemoryStore::remove(key);
    return save(std::move(old));
  }

 private:
  static constexpr const char* kFile = "secrets";

  // Takes the earlier map by value and moves it back into place on failure, so callers hand over
  // their copy and just return the result.
  bool save(std::map<std::string, std::string> old) {
    Value record = Value::table();
    for (const auto& [k, v] : values_) record.set(Key(k), Value(v));
    if (documents_.write(kFile, json::encode_wire(record))) return true;
    values_ = std::move(old);
    return false;
  }

  Documents& documents_;
};

const SecretSchema kSchema = {
    "geoquiz.Secret",
    SECRET_SCHEMA_NONE,
    {{"key", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
    0,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr};

// libsecret, loaded at the first use of the store: it brings half a dozen
// libraries of its own, and nothing before the first frame needs them.
struct SecretLibrary {
  // decltype only takes each function's type from the header, so these pointers are typed exactly
  // without the program linking against the library.
  decltype(&secret_password_lookup_sync) lookup;
  decltype(&secret_password_store_sync) store;
  decltype(&secret_password_clear_sync) clear;
  decltype(&secret_password_free) free;
  decltype(&g_error_free) error_free;
};

// Null when it does not load.
const SecretLibrary* secret_library() {
  std::string unused;
  return load_once<SecretLibrary>(
      "libsecret-1.so.0", "libsecret-1-0",
      [](SharedLibrary& lib, SecretLibrary& a) {
        // One missing symbol makes the whole lookup false, so a table is never accepted with only
        // some of its pointers found.
        return lib.find("secret_password_lookup_sync", a.lookup) &&
               lib.find("secret_password_store_sync", a.store) &&
               lib.find("secret_password_clear_sync", a.clear) &&
               lib.find("secret_password_free", a.free) && lib.find("g_error_free", a.error_free);
      },
      unused);
}

class ServiceStore final : public SecretStore {
 public:
  explicit ServiceStore(const SecretLibrary& lib) : lib_(lib) {}

  std::optional<std::string> get(const std::string& key) const override {
    GError* error = nullptr;
    gchar* value = lib_.lookup(&kSchema, nullptr, &error, "key", key.c_str(), nullptr);
    if (error) lib_.error_free(error);
    if (!value) return std::nullopt;
    // The library allocated this string, so it is copied first and then released with the
    // library's own free function.
    std::string out = value;
    lib_.free(value);
    return out;
  }
  bool set(const std::string& key, const std::string& value) override {
    GError* error = nullptr;
    std::string label = "geoquiz " + key;
    gboolean ok = lib_.store(&kSchema, SECRET_COLLECTION_DEFAULT, label.c_str(), value.c_str(),
                             nullptr, &error, "key", key.c_str(), nullptr);
    if (error) lib_.error_free(error);
    return ok;
  }
  bool remove(const std::string& key) override {
    GError* error = nullptr;
    lib_.clear(&kSchema, nullptr, &error, "key", key.c_str(), nullptr);
    // Success is judged by the error, not by the return value: clear returns false when nothing
    // matched, and removing an absent key counts as success here as in the other stores.
    bool ok = !error;
    if (error) lib_.error_free(error);
    return ok;
  }

 private:
  const SecretLibrary& lib_;
};

// Whether a Secret Service answers on the session bus.
bool service_answers(const SecretLibrary& lib) {
  GError* error = nullptr;
  gchar* value = lib.lookup(&kSchema, nullptr, &error, "key", "", nullptr);
  if (value) lib.free(value);
  // A lookup that finds nothing returns null without an error, so only an error means that the
  // service didn't answer.
  bool ok = !error;
  if (error) lib.error_free(error);
  return ok;
}

// The Secret Service or the file, chosen at the first use, so that neither
// is loaded nor read before a secret is asked for.
class FirstUseStore final : public SecretStore {
 public:
  explicit FirstUseStore(Documents& documents) : documents_(documents) {}

  std::optional<std::string> get(const std::string& key) const override {
    return chosen().get(key);
  }
  bool set(const std::string& key, const std::string& value) override {
    return chosen().set(key, value);
  }
  bool remove(const std::string& key) override { return chosen().remove(key); }

 private:
  // Const because get is const, which is why store_ is mutable. The choice isn't made again: if
  // the service fails later, calls report that failure rather than turning to the file.
  SecretStore& chosen() const {
    if (store_) return *store_;
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // An unset or empty bus address skips loading the library altogether.
    const SecretLibrary* lib = bus && *bus ? secret_library() : nullptr;
    if (lib && service_answers(*lib)) {
      store_ = std::make_unique<ServiceStore>(*lib);
    } else {
      store_ = file_secret_store(documents_);
    }
    return *store_;
  }

  Documents& documents_;
  mutable std::unique_ptr<SecretStore> store_;
};

}  // namespace

std::unique_ptr<SecretStore> memory_secret_store() { return std::make_unique<MemoryStore>(); }

std::unique_ptr<SecretStore> file_secret_store(Documents& documents) {
  return std::make_unique<FileStore>(documents);
}

std::unique_ptr<SecretStore> desktop_secret_store(Documents& documents) {
  // Returns at once without touching the bus or the document; that cost falls on the first get,
  // set or remove.
  return std::make_unique<FirstUseStore>(documents);
}

}  // namespace gq::engine
