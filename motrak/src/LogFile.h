#pragma once
// The library's text log. One line: local time, a tab, the level name and ": ", the writing
// module and line, a tab, the message, " \n". A line is written when its level is at most the
// writer's level. Nothing is written before the log is opened or after it is closed.

#include <string>
#include <string_view>

namespace motrak {

constexpr int kLogInfo = 6;

class LogFile {
public:
    // An empty path writes to the standard error stream; otherwise the file is appended to and
    // created when missing (with its folders). 0, or -1 when the writer could not be made.
    static int Open(const std::string& path);
    static void Close();
    static void SetLevel(int level);
    static int Write(int level, const char* source, int line, const char* format, ...)
        __attribute__((format(printf, 4, 5)));
    // The same line without the level test, located in the log module itself.
    static int WriteAlways(const char* format, ...) __attribute__((format(printf, 1, 2)));

    static const char* LevelName(int level);
    // "SeqLog.log" in the user's state folder, unless MOTRAK_LOG_FILE names another file.
    static std::string DefaultPath();
};

// A copy of a message text fit for the log: the values of password elements become "***".
std::string MaskSecrets(std::string_view text);

consteval const char* SourceName(const char* path)
{
    const char* name = path;
    for (const char* p = path; *p; ++p)
        if (*p == '/')
            name = p + 1;
    return name;
}

} // namespace motrak

#define MOTRAK_LOG(...) ::motrak::LogFile::Write(::motrak::kLogInfo, ::motrak::SourceName(__FILE__), __LINE__, __VA_ARGS__)
