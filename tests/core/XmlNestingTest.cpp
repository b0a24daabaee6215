#include "net/LoginInfo.h"
#include "net/PlaceNameRequests.h"
#include "records/LineParsers.h"
#include "records/XmlNesting.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(XmlNesting, CountsOnlyRealElements)
{
    const std::pair<const char*, bool> cases[] = {
        {"<a><b><c/></b></a>", true},                      // depth 2
        {"<a><b><c></c></b></a>", false},                  // depth 3
        {"<a x='<b><c>'><!-- <b><c> --><![CDATA[<b><c>]]></a>", true},
        {"<?xml version='1.0'?><!DOCTYPE a><a><b/></a>", true},
        {"<a></a><b></b><c></c><d></d>", true},            // siblings do not add up
        {"<a><b><c", false},                               // a cut-off start tag still counts
        {"", true},
    };
    for (const auto& [text, within] : cases)
        EXPECT_EQ(NestingWithin(text, 2), within) << text;
}

std::string Repeat(const std::string& piece, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

// Each text nests 1000 deep as one parser or the other reads it, behind markup that a tag
// counter would read as shallow: the guard must refuse every one.
TEST(XmlNesting, MarkupThatHidesItsDepthIsRefused)
{
    const int n = 1000;
    const std::pair<const char*, std::string> cases[] = {
        {"close tags before their open tags", Repeat("</a>", n) + Repeat("<a>", n)},
        {"a declaration whose quoted value holds >", Repeat("<a><?xml version='></a>'?>", n)},
        {"a declaration cut off inside a value", "<?xml version='1.0?>" + Repeat("<a>", n) + "'?>"},
        {"an unquoted attribute value", Repeat("<a b=x'>", n) + "'"},
        {"a quote where an attribute belongs", Repeat("<a '>", n) + "'"},
        {"a document type with a subset", "<!DOCTYPE a [" + Repeat("<a>", n) + "]>"},
        {"a vertical tab inside a tag", Repeat("<a\vb='/>'>", n)},
        {"a tag without a name", Repeat("<a>< b>", n)},
        {"a NUL byte in a value", std::string("<a b='\0'>") + Repeat("<a>", n)},
    };
    for (const auto& [what, text] : cases)
        EXPECT_FALSE(NestingWithin(text)) << what;
}

TEST(XmlNesting, RepliesAsServersWriteThemPass)
{
    const char* replies[] = {
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<LUM>\r\n<MSGID>LUWCGetTarget5</MSGID>\r\n<MSGBODY>\r\n"
        "<T id='1' name='a/b>c' urmk=\"it's\"/>\r\n<T id = '2'\tname='&amp;&lt;'/>\r\n</MSGBODY>\r\n</LUM>\r\n",
        "<LUM><MSGBODY><T id='t1'><R id='r1'/><R id='r2'/></T><T id='t2'/></MSGBODY></LUM>",
        "<RULE ruleid='r' rulename='\xb3\xac\xcb\xd9' ruletype='1'>70</RULE>",
        "<LUM ><MSGBODY><ADDRESS><![CDATA[x</ADDRESS>]]></ADDRESS><!-- <a> --></MSGBODY ></LUM>",
    };
    for (const char* reply : replies) {
        EXPECT_TRUE(NestingWithin(reply)) << reply;
        EXPECT_EQ(ClosedDocument(reply, "LUM"), std::string_view(reply).find("<LUM") != std::string_view::npos)
            << reply;
    }
}

TEST(XmlNesting, AClosedDocumentEndsWithItsRootsCloseTag)
{
    const std::pair<const char*, bool> cases[] = {
        {"<LUM><MSGBODY><T id='1'/></MSGBODY></LUM>\r\n", true},
        {"\xef\xbb\xbf<?xml version='1.0'?><LUM></LUM>", true}, // a byte-order mark is text before it
        {"<LUM><MSGBODY><T id='1'/>", false},                   // cut short
        {"<LUM><MSGBODY><T id='1'/></MSGBODY>", false},
        {"<LUM><MSGBODY></MSGBODY></LUM><T id='2'/>", false},   // something after the envelope
        {"<LUM/>", false},
        {"<RESPONSE><RESULT>0</RESULT></RESPONSE>", false},
        {"<X/><LUM></LUM>", false},                             // the first element is no LUM
        {"", false},
        {"</LUM>", false},
    };
    for (const auto& [text, closed] : cases)
        EXPECT_EQ(ClosedDocument(text, "LUM"), closed) << text;
}

TEST(XmlNesting, DeeplyNestedRepliesAreRejectedNotParsed)
{
    std::string deep;
    for (int i = 0; i < 1000000; ++i)
        deep += "<a>";
    LoginInfo info;
    EXPECT_FALSE(ParseLoginReply("<LUM><MSGBODY><SESSIONID>S</SESSIONID>" + deep, info));
    EXPECT_EQ(info.sessionId, "");
    MileageStat stat;
    EXPECT_FALSE(ParseMileageStat("<LUM><MSGBODY><DEVDIS>1</DEVDIS>" + deep, stat));
    std::string address = "kept";
    EXPECT_EQ(ReadPlaceNameReply("<LUM><MSGBODY><ADDRESS>x</ADDRESS>" + deep, address), 1);
    PlaceNames names;
    EXPECT_EQ(ReadPlaceNamesReply("<LUM><MSGBODY><L><P a='1' b='2'>x</P>" + deep, names), 1);
    EXPECT_EQ(address, "kept");
    EXPECT_TRUE(names.empty());

    // Stray close tags first, as many as the elements after them.
    const std::string hidden = Repeat("</a>", 100000) + "<LUM><MSGBODY><SESSIONID>S</SESSIONID>" +
                               Repeat("<a>", 100000) + Repeat("</a>", 100000) + "</MSGBODY></LUM>";
    EXPECT_FALSE(ParseLoginReply(hidden, info));
    EXPECT_FALSE(ParseMileageStat(hidden, stat));
    EXPECT_EQ(ReadPlaceNameReply(hidden, address), 1);
}

} // namespace
