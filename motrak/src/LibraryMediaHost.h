#pragma once
// The library as its media sessions see it: units found in the unit table, the process's last
// error and the log. One process-wide instance serves the media library.

#include "motrak/media/MediaSignalling.h"

namespace motrak {

class LibraryMediaHost : public MediaHost {
public:
    static LibraryMediaHost& Instance();

    MediaSignalling* FindUnit(int index) override;
    void SetLastError(int code) override;
    void Log(const char* source, int line, const std::string& message) override;
};

} // namespace motrak
