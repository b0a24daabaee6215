#include "storage/login/PasswordProtector.h"

#include <sodium.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Marks our own form, so that a password saved in another form is told apart and kept.
constexpr unsigned char kMagic[4] = {'C', 'V', 'P', '1'};
constexpr std::size_t kHeader = sizeof kMagic + crypto_secretbox_NONCEBYTES;

using Key = std::array<unsigned char, crypto_secretbox_KEYBYTES>;

std::string ConfigHome()
{
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/')
        return xdg;
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') {
        const passwd* entry = ::getpwuid(::geteuid());
        home = entry ? entry->pw_dir : nullptr;
    }
    return home && home[0] == '/' ? std::string(home) + "/.config" : std::string();
}

bool MakeFolders(const std::string& path)
{
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            return true;
    }
}

bool ReadKey(const std::string& path, Key& key)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    // A key that others may read protects nothing: refuse it rather than use it.
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
              (st.st_mode & 077) == 0 && st.st_size == static_cast<off_t>(key.size()) &&
              ::read(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size());
    ::close(fd);
    return ok;
}

// A new key is written whole to a private temporary file and linked into place, so that two
// first uses at once agree on one key and nobody reads half of one.
bool CreateKey(const std::string& path)
{
    Key key;
    randombytes_buf(key.data(), key.size());
    std::string temp = path + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return false;
    bool ok = ::fchmod(fd, 0600) == 0 && ::write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size()) &&
              ::fsync(fd) == 0;
    ::close(fd);
    sodium_memzero(key.data(), key.size());
    ok = ok && (::link(temp.c_str(), path.c_str()) == 0 || errno == EEXIST);
    ::unlink(temp.c_str());
    return ok;
}

bool GetKey(bool create, Key& key)
{
    if (sodium_init() < 0)
        return false;
    const std::string path = PasswordProtector::KeyFilePath();
    if (path.empty())
        return false;
    if (ReadKey(path, key))
        return true;
    if (!create || !MakeFolders(path.substr(0, path.rfind('/'))) || !CreateKey(path))
        return false;
    return ReadKey(path, key);
}

} // namespace

std::string PasswordProtector::KeyFilePath()
{
    const std::string home = ConfigHome();
    return home.empty() ? std::string() : home + "/corvane/login.key";
}

bool PasswordProtector::Protect(const std::string& password, std::string& protectedText)
{
    if (password.empty()) {
        protectedText.clear();
        return true;
    }
    Key key;
    if (!GetKey(true, key))
        return false;
    std::vector<unsigned char> sealed(kHeader + crypto_secretbox_MACBYTES + password.size());
    std::memcpy(sealed.data(), kMagic, sizeof kMagic);
    unsigned char* nonce = sealed.data() + sizeof kMagic;
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(sealed.data() + kHeader, reinterpret_cast<const unsigned char*>(password.data()),
                          password.size(), nonce, key.data());
    sodium_memzero(key.data(), key.size());

    std::string text(sodium_base64_ENCODED_LEN(sealed.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), sealed.data(), sealed.size(), sodium_base64_VARIANT_ORIGINAL);
    text.resize(std::strlen(text.c_str()));
    protectedText = std::move(text);
    return true;
}

std::string PasswordProtector::Unprotect(const std::string& text)
{
    if (text.empty() || sodium_init() < 0)
        return text;
    std::vector<unsigned char> sealed(text.size());
    std::size_t length = 0;
    const char* end = nullptr;
    if (sodium_base642bin(sealed.data(), sealed.size(), text.c_str(), text.size(), nullptr, &length, &end,
                          sodium_base64_VARIANT_ORIGINAL) != 0 ||
        end != text.c_str() + text.size() || length <= kHeader + crypto_secretbox_MACBYTES ||
        std::memcmp(sealed.data(), kMagic, sizeof kMagic) != 0)
        return text;
    Key key;
    if (!GetKey(false, key))
        return text;
    std::string password(length - kHeader - crypto_secretbox_MACBYTES, '\0');
    const int rc = crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(password.data()), sealed.data() + kHeader,
                                              length - kHeader, sealed.data() + sizeof kMagic, key.data());
    sodium_memzero(key.data(), key.size());
    return rc == 0 ? password : text;
}
