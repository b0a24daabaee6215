#include "LogFile.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <mutex>

namespace motrak {
namespace {

struct Writer {
    int level = 6;
    std::string path;
    std::FILE* file = nullptr;
    bool ownsFile = false;
    std::mutex lock;
    ~Writer()
    {
        if (file && ownsFile)
            std::fclose(file);
    }
};

std::mutex g_writerMutex;
std::shared_ptr<Writer> g_writer;

std::shared_ptr<Writer> CurrentWriter()
{
    std::lock_guard<std::mutex> lock(g_writerMutex);
    return g_writer;
}

void WriteLine(Writer& w, int level, const char* source, int line, const char* format, va_list args)
{
    std::lock_guard<std::mutex> lock(w.lock);
    if (!w.file)
        return;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::fprintf(w.file, "%04d-%02d-%02d %02d:%02d:%02d\t", local.tm_year + 1900, local.tm_mon + 1,
                 local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    std::fprintf(w.file, "%s: %s:%d\t", LogFile::LevelName(level), source, line);
    std::vfprintf(w.file, format, args);
    std::fputs(" \n", w.file);
    std::fflush(w.file);
}

} // namespace

int LogFile::Open(const std::string& path)
{
    auto w = std::make_shared<Writer>();
    w->path = path;
    if (path.empty()) {
        w->file = stderr;
    } else {
        std::error_code ec;
        auto parent = std::filesystem::path(path).parent_path();
        if (!parent.empty())
            std::filesystem::create_directories(parent, ec);
        w->file = std::fopen(path.c_str(), "a+");
        w->ownsFile = true;
    }
    std::lock_guard<std::mutex> lock(g_writerMutex);
    g_writer = std::move(w);
    return 0;
}

void LogFile::Close()
{
    std::shared_ptr<Writer> old;
    {
        std::lock_guard<std::mutex> lock(g_writerMutex);
        old.swap(g_writer);
    }
    if (old) {
        std::lock_guard<std::mutex> lock(old->lock);
        if (old->file && old->ownsFile)
            std::fclose(old->file);
        old->file = nullptr;
    }
}

void LogFile::SetLevel(int level)
{
    auto w = CurrentWriter();
    if (!w)
        return;
    std::lock_guard<std::mutex> lock(w->lock);
    w->level = level;
}

int LogFile::Write(int level, const char* source, int line, const char* format, ...)
{
    auto w = CurrentWriter();
    if (!w)
        return -1;
    {
        std::lock_guard<std::mutex> lock(w->lock);
        if (level > w->level)
            return 0;
    }
    va_list args;
    va_start(args, format);
    WriteLine(*w, level, source, line, format, args);
    va_end(args);
    return 0;
}

int LogFile::WriteAlways(const char* format, ...)
{
    auto w = CurrentWriter();
    if (!w)
        return -1;
    int level;
    {
        std::lock_guard<std::mutex> lock(w->lock);
        level = w->level;
    }
    va_list args;
    va_start(args, format);
    WriteLine(*w, level, SourceName(__FILE__), __LINE__, format, args);
    va_end(args);
    return 0;
}

const char* LogFile::LevelName(int level)
{
    static const char* const names[] = {"EMERG",      "ALERT",    "CRIT",     "ERR",   "WARN",
                                        "NOTICE",     "INFO",     "DEBUG",    "DEBUG_STACK",
                                        "DEBUG_OPER", "DEBUG_HB", "TRACE",    "VERBOSE"};
    if (level < 0 || level > 12)
        return "UNKNOWN";
    return names[level];
}

std::string LogFile::DefaultPath()
{
    if (const char* over = std::getenv("MOTRAK_LOG_FILE"); over && *over)
        return over;
    std::string path;
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state)
        path.append(state).append("/corvane");
    else if (const char* home = std::getenv("HOME"); home && *home)
        path.append(home).append("/.local/state/corvane");
    else
        path.append(".");
    path.append("/SeqLog.log");
    return path;
}

std::string MaskSecrets(std::string_view text)
{
    std::string out(text);
    for (std::string_view name : {"dbpasswd", "passwd", "psw"}) {
        std::string open;
        open.append("<").append(name).append(">");
        std::string close;
        close.append("</").append(name).append(">");
        std::string masked;
        std::size_t from = 0;
        for (;;) {
            std::size_t at = out.find(open, from);
            if (at == std::string::npos)
                break;
            std::size_t start = at + open.size();
            std::size_t end = out.find(close, start);
            masked.append(out, from, start - from);
            masked += "***";
            from = end == std::string::npos ? out.size() : end;
        }
        masked.append(out, from, std::string::npos);
        out.swap(masked);
    }
    return out;
}

} // namespace motrak
