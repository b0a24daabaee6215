#pragma once
// Keeps saved login passwords unreadable to anyone but the operating-system user who saved them:
// a secret-key box (XSalsa20-Poly1305) under a random key of that user, written as Base64 text.
// The key lives in "login.key" in the user's configuration folder ($XDG_CONFIG_HOME/corvane/, by
// default ~/.config/corvane/), readable only by the user, and is made on first use.

#include <string>

class PasswordProtector {
public:
    // The protected text of `password` into `protectedText`; an empty password gives the empty
    // text. False (and `protectedText` untouched) when no key can be read or made.
    static bool Protect(const std::string& password, std::string& protectedText);
    // The password behind a protected text. A text that is not in protected form, or that
    // another user's key protected, or that is damaged, comes back as it stands.
    static std::string Unprotect(const std::string& text);
    // Where the key is kept; empty when the user's configuration folder cannot be found.
    static std::string KeyFilePath();
};
