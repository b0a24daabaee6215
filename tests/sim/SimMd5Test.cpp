#include "sim/SimMd5.h"
#include "sim/http/FixtureQueries.h"

#include <gtest/gtest.h>

TEST(SimMd5, Rfc1321Suite)
{
    struct Case {
        std::string in;
        const char* digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        // Padding boundaries: 55, 56 and 64 bytes.
        {std::string(55, 'a'), "ef1772b6dff9a122358552954ad0df65"},
        {std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},
        {std::string(64, 'a'), "014842d480b571495a4a0363793f7367"},
        // A zero byte is hashed, not taken for the end.
        {std::string("a\0b", 3), "70350f6027bce3713f6b76473084309b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sim::Md5Hex(c.in), c.digest) << c.in.size();
}

TEST(SimMd5, LoginPasswordFormHashesTheCodePage936Bytes)
{
    // "调度&123" is B5 F7 B6 C8 26 31 32 33 in code page 936, whose MD5 is
    // 0b0824954eee1d70154cc03d1e71c734; the form is its digits 2 to 16. A hash of the UTF-8 bytes,
    // or another cut of the digest, would refuse the client's login.
    EXPECT_EQ(sim::LoginPasswordForm("调度&123"), "b0824954eee1d70");
    EXPECT_EQ(sim::LoginPasswordForm(""), "41d8cd98f00b204");
}
