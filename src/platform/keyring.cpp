/*
 * Stores, looks up and clears account passwords through libsecret, with a time limit on its
 * blocking calls. The three public password functions copy their arguments into a lambda and pass
 * it to with_patience(), which checks for a session bus, runs the lambda on a second thread and
 * cancels it after the limit. No bus, a timeout and a libsecret error all come back as nothing or
 * false, so callers cannot tell them apart.
 */
#include "platform/keyring.h"

#include "platform/system.h"

#include <chrono>
#include <future>
#include <libsecret/secret.h>
#include <memory>
#include <unistd.h>

namespace platform {
namespace {

/// Long enough for a running key ring, short enough that a missing one goes unnoticed.
constexpr auto KEYRING_PATIENCE = std::chrono::seconds(3);

// Storing, lookup and clearing share this schema, so that they match the same items. A local
// static is initialised thread-safely, which matters because the calls run on worker threads.
const SecretSchema* account_schema() {
    static const SecretSchema schema = [] {
        SecretSchema s{};
        s.name = "org.cavrune.Account";
        // Without flags the schema name takes part in matching, so renaming it would hide
        // passwords stored earlier.
        s.flags = SECRET_SCHEMA_NONE;
        s.attributes[0] = {"account", SECRET_SCHEMA_ATTRIBUTE_STRING};
        s.attributes[1] = {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING};
        return s;
    }();
    return &schema;
}

struct CancellableDeleter {
    void operator()(GCancellable* c) const { g_object_unref(c); }
};

/// Runs a key ring call on a thread of its own and cancels it when it takes too long.
template <class Result, class Call>
std::optional<Result> with_patience(const Call& call) {
    if (!keyring_reachable()) return std::nullopt;
    std::shared_ptr<GCancellable> cancellable(g_cancellable_new(), CancellableDeleter{});
    // The async policy is needed: a deferred task would never report ready, and the wait below
    // would give up at once.
    auto task =
        std::async(std::launch::async, [call, cancellable] { return call(cancellable.get()); });
    if (task.wait_for(KEYRING_PATIENCE) != std::future_status::ready) {
        g_cancellable_cancel(cancellable.get());
        // The thread ends once the cancellation has reached it; the future's destructor waits.
        return std::nullopt;
    }
    return task.get();
}

} // namespace

bool keyring_reachable() {
    // A set variable is taken at its word; the socket file is looked for only without it, for
    // example /run/user/1000/bus.
    if (environment_variable("DBUS_SESSION_BUS_ADDRESS")) return true;
    const auto runtime = environment_variable("XDG_RUNTIME_DIR");
    return runtime && access((*runtime + "/bus").c_str(), F_OK) == 0;
}

std::optional<std::string> keyring_lookup(std::string_view account) {
    const std::string name(account);
    auto found = with_patience<std::optional<std::string>>([name](GCancellable* cancellable) {
        GError* error = nullptr;
        gchar* secret = secret_password_lookup_sync(account_schema(), cancellable, &error,
                                                    "account", name.c_str(), nullptr);
        if (error) g_error_free(error);
        if (!secret) return std::optional<std::string>();
        std::string password = secret;
        secret_password_free(secret);
        return std::optional<std::string>(std::move(password));
    });
    // The outer optional is empty when the call was not made or timed out, the inner one when no
    // password was found; both become nothing.
    return found.value_or(std::nullopt);
}

bool keyring_store(std::string_view account, std::string_view password) {
    const std::string name(account), secret(password);
    const std::string label = "Cavrune account " + name;
    return with_patience<bool>([=](GCancellable* cancellable) {
               GError* error = nullptr;
               const gboolean stored = secret_password_store_sync(
                   account_schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), secret.c_str(),
                   cancellable, &error, "account", name.c_str(), nullptr);
               if (error) g_error_free(error);
               return stored == TRUE;
           })
        .value_or(false);
}

// libsecret reports whether something was removed, so false can also mean that nothing was stored.
bool keyring_forget(std::string_view account) {
    const std::string name(account);
    return with_patience<bool>([=](GCancellable* cancellable) {
               GError* error = nullptr;
               const gboolean cleared = secret_password_clear_sync(
                   account_schema(), cancellable, &error, "account", name.c_str(), nullptr);
               if (error) g_error_free(error);
               return cleared == TRUE;
           })
        .value_or(false);
}

} // namespace platform
