#include "LibraryMediaHost.h"

#include "ClientUnitManager.h"
#include "LastError.h"
#include "LogFile.h"

namespace motrak {

LibraryMediaHost& LibraryMediaHost::Instance()
{
    static LibraryMediaHost host;
    return host;
}

MediaSignalling* LibraryMediaHost::FindUnit(int index)
{
    return ClientUnitManager::Instance().FindCU(index);
}

void LibraryMediaHost::SetLastError(int code)
{
    LastError::Set(code);
}

void LibraryMediaHost::Log(const char* source, int line, const std::string& message)
{
    LogFile::Write(kLogInfo, source, line, "%s", message.c_str());
}

} // namespace motrak
