#pragma once
// The texts of the push server's result codes (the status of CmdLoginReply), in code page 936.

#include <string>
#include <vector>

class ServerResultTexts {
public:
    static const ServerResultTexts& Instance();

    // The code's text; empty for a code the table does not hold.
    std::string Text(int code) const;

private:
    ServerResultTexts();
    std::vector<std::string> texts_;
};
