#include "datacenter/RuleRequests.h"

#include <gtest/gtest.h>

namespace {

TEST(RuleRequests, BodiesBeginWithTheEnterpriseId)
{
    SpeedRule rule;
    rule.id = std::string("R"); // not operator=(const char*): GCC 12 warns wrongly at -O3
    rule.name = std::string("N");
    rule.spans = {{8, 0, 0, 18, 30, 0}};
    EXPECT_EQ(BuildRuleBody("EP1", rule),
              "<EPID>EP1</EPID><RULE ruleid='R' rulename='N' ruletype='1' starttime='28800' endtime='66600' "
              "alarmcount='3' describe='' alertsimno='' availcell='' alarmtype='1'>70</RULE>");
    EXPECT_EQ(BuildRulesBody("EP1", kPointRuleType), "<EPID>EP1</EPID><RULETYPE>4</RULETYPE>");
    EXPECT_EQ(BuildBindRuleBody("EP1", "t1", "r1"), "<EPID>EP1</EPID><IDKIND></IDKIND><TR targetid='t1' ruleid='r1'/>");
    EXPECT_EQ(BuildUnbindAllRulesBody("EP1", "t1"), "<EPID>EP1</EPID><IDKIND></IDKIND><TR targetid='t1'/>");
    EXPECT_EQ(BuildRuleBindingsBody("EP1", {}), "<EPID>EP1</EPID><TLIST>\r\n</TLIST>");
    EXPECT_EQ(BuildRuleBindingsBody("EP1", {"a", "b"}), "<EPID>EP1</EPID><TLIST>\r\n<T id='a'/>\r\n<T id='b'/>\r\n</TLIST>");
}

// Ids come from the server and the operator; none may change the message's structure.
TEST(RuleRequests, IdsAreEscapedInEveryBody)
{
    EXPECT_EQ(BuildDeleteRuleBody("E&1", "a'/><X y='"), "<EPID>E&amp;1</EPID><RULE ruleid='a&apos;/&gt;&lt;X y=&apos;'/>");
    EXPECT_EQ(BuildBindRuleBody("E", "t'", "<r>"),
              "<EPID>E</EPID><IDKIND></IDKIND><TR targetid='t&apos;' ruleid='&lt;r&gt;'/>");
    EXPECT_NE(BuildRuleBindingsBody("E", {"x'/><T id='y"}).find("<T id='x&apos;/&gt;&lt;T id=&apos;y'/>"),
              std::string::npos);
}

TEST(RuleRequests, FlattensTheBindingsReply)
{
    struct Case {
        const char* reply;
        const char* records;
    } cases[] = {
        // One target with two rules, one without: one record.
        {"<LUM><MSGID>LUWEPGetTagRule</MSGID><MSGBODY>\r\n<T id='t1'><R id='r1'/><R id='r2'/></T>\r\n<T id='t2'/>\r\n"
         "</MSGBODY></LUM>",
         "t1,r1,r2,;"},
        // Every attribute of the binding element; a child without attributes ends its rules.
        {"<LUM><MSGBODY><T id='t1' k='x'><R id='r1' n='1'/><R/><R id='r3'/></T><T id='t2'><R id='r9'/></T></MSGBODY></LUM>",
         "t1,x,r1,;t2,r9,;"},
        // Entities are read back; text between the elements is no binding.
        {"<LUM><MSGBODY>text<T id='a&amp;b'>x<R id='r&lt;1'/></T></MSGBODY></LUM>", "a&b,r<1,;"},
        {"<LUM><MSGBODY></MSGBODY></LUM>", ""},
    };
    for (const auto& c : cases) {
        std::string out = "kept;";
        EXPECT_TRUE(FlattenBindingReply(c.reply, out)) << c.reply;
        EXPECT_EQ(out, std::string("kept;") + c.records) << c.reply;
    }
}

TEST(RuleRequests, AnUnreadableBindingsReplyWritesNothing)
{
    for (const char* reply : {"", "<html><body>error</body></html>", "<LUM><MSGBODY><T id='t1'>", "\x01\x02garbage"}) {
        std::string out = "kept;";
        EXPECT_FALSE(FlattenBindingReply(reply, out)) << reply;
        EXPECT_EQ(out, "kept;");
    }
}

} // namespace
