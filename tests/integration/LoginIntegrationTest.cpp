#include "HttpSims.h"

#include "util/Md5.h"

namespace {

using LoginTest = HttpSims;

TEST_F(LoginTest, SendsTheExactEnvelopeAndFillsTheSession)
{
    ASSERT_EQ(RequestLogin("a", info, profile, ""), 0);
    const auto sent = location->Received().OfKind("LUWLogin5");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].raw, "<LUM><MSGID>LUWLogin5</MSGID><ISDEBUG>T</ISDEBUG><SESSIONID></SESSIONID><MSGBODY>"
                           "<ACCOUNT>a</ACCOUNT><PASSWORD>41d8cd98f00b204</PASSWORD><VERSION>5</VERSION>"
                           "<CLIENTTYPE>BC</CLIENTTYPE></MSGBODY></LUM>");
    EXPECT_FALSE(info.sessionId.empty());
    EXPECT_EQ(info.userId, "U10002");
    EXPECT_EQ(info.enterpriseId, "EP1001");
    EXPECT_EQ(info.userKind, 1);
    EXPECT_EQ(info.enterpriseName, Utf8ToAnsi("北方物流有限公司"));
    EXPECT_EQ(info.contact, Utf8ToAnsi("李工"));
    EXPECT_EQ(info.videoAccount, "200000002");
    EXPECT_EQ(info.videoServerPort, 5660);
    EXPECT_EQ(info.pushServerPort, 8011);
    EXPECT_EQ(profile.Text(kUserId), "U10002");
    EXPECT_EQ(profile.Text(kSessionId), info.sessionId);
    EXPECT_EQ(profile.Text(kServiceUrl), LocalUrl(location->Port(), "/wcorvane50/newperson.ashx"));
    EXPECT_EQ(profile.Text(kBackupServiceUrl), "");
}

TEST_F(LoginTest, ASharedRecordIsReplacedOnlyOnSuccess)
{
    SharedLoginInfo shared;
    ASSERT_EQ(RequestLogin("demo", shared, profile, "demo123"), 0);
    const std::string session = shared.Get().sessionId;
    EXPECT_FALSE(session.empty());
    EXPECT_EQ(RequestLogin("demo", shared, profile, "wrong"), -1);
    EXPECT_EQ(shared.Get().sessionId, session);
    EXPECT_EQ(shared.Get().userId, "U10001");
}

TEST_F(LoginTest, ChineseAccountTravelsInCodePage936)
{
    const std::string account = Utf8ToAnsi("调度员"), password = Utf8ToAnsi("调度&123");
    ASSERT_EQ(RequestLogin(account, info, profile, password), 0);
    const auto sent = location->Received().OfKind("LUWLogin5");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].raw.find("<ACCOUNT>" + account + "</ACCOUNT>"), std::string::npos);
    EXPECT_NE(sent[0].raw.find("<PASSWORD>" + Md5(password).substr(1, 15) + "</PASSWORD>"), std::string::npos);
    EXPECT_EQ(info.userName, account);
}

TEST_F(LoginTest, EveryFailureKeepsTheFormerSession)
{
    const TransferFailure cases[] = {
        {sim::HttpFailure::Http500, -1},  {sim::HttpFailure::NotLum, -1}, {sim::HttpFailure::Garbage, -1},
        {sim::HttpFailure::Truncated, -1}, {sim::HttpFailure::Refuse, kCouldNotConnect},
        {sim::HttpFailure::Stall, kTimedOut},
    };
    for (const auto& c : cases) {
        LoginInfo former;
        former.sessionId = "former";
        profile.SetText(kSessionId, "former");
        profile.SetText(kUserId, "former-user");
        location->SetFailure(c.mode);
        EXPECT_EQ(RequestLogin("demo", former, profile, "demo123"), c.result) << static_cast<int>(c.mode);
        location->SetFailure(sim::HttpFailure::None);
        EXPECT_EQ(former.sessionId, "former");
        EXPECT_EQ(former.userId, "");
        EXPECT_EQ(profile.Text(kSessionId), "former");
        EXPECT_EQ(profile.Text(kUserId), "former-user");
    }
    location->SetFailure(sim::HttpFailure::Close);
    LoginInfo closed;
    EXPECT_NE(RequestLogin("demo", closed, profile, "demo123"), 0);
    EXPECT_EQ(closed.sessionId, "");
}

TEST_F(LoginTest, RefusedAccountsAreFailedLogins)
{
    // The server answers a bad login with a proper envelope that carries no session.
    const std::pair<const char*, const char*> cases[] = {{"demo", "wrong"}, {"nobody", "demo123"}, {"demo", ""}};
    for (const auto& [account, password] : cases) {
        LoginInfo refused;
        EXPECT_EQ(RequestLogin(account, refused, profile, password), -1) << account << "/" << password;
        EXPECT_EQ(refused.sessionId, "");
    }
    EXPECT_EQ(location->Received().OfKind("LUWLogin5").size(), 3u);
}

TEST_F(LoginTest, ServerListDecidesWhereTheLoginGoes)
{
    ServerProfile none;
    none.SetServerList("");
    EXPECT_EQ(RequestLogin("demo", info, none, "demo123"), -1);
    ServerProfile noPrimary;
    noPrimary.SetServerList(";" + LocalUrl(location->Port()));
    EXPECT_EQ(RequestLogin("demo", info, noPrimary, "demo123"), kMalformedUrl);
    EXPECT_EQ(location->Received().Count(), 0u);

    ServerProfile slash;
    slash.SetServerList(LocalUrl(location->Port(), "/") + "; http://127.0.0.1:1");
    ASSERT_EQ(RequestLogin("demo", info, slash, "demo123"), 0);
    EXPECT_EQ(slash.Text(kServiceUrl), LocalUrl(location->Port(), "/wcorvane50/newperson.ashx"));
    EXPECT_EQ(slash.Text(kBackupServiceUrl), "http://127.0.0.1:1/wcorvane50/newperson.ashx");
}

} // namespace
