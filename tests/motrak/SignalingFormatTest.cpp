#include "IqEnvelope.h"
#include "Md5.h"
#include "SignalingFormat.h"
#include "XmlMessage.h"

#include <gtest/gtest.h>

#include <string>

using namespace motrak;

namespace {

int Len(const std::string& s) { return getonemsglen(s.c_str(), static_cast<int>(s.size())); }

XmlMessage Parsed(const std::string& text, int* result)
{
    XmlMessage m;
    m.SetData(text.data(), static_cast<int>(text.size()));
    *result = m.Parse();
    return m;
}

const std::string kNotify =
    "<iq type='get'><query xmlns='vexorcar:signaling:notify'><puid>100000001</puid><status>1</status></query></iq>";

} // namespace

TEST(Md5Test, KnownDigests)
{
    EXPECT_EQ(Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Md5Hex("12345678901234567890123456789012345678901234567890123456789012345678901234567890"),
              "57edf4a22be3c955ac49da2e2107b67a");
    // 55 and 56 bytes straddle the padding boundary.
    EXPECT_EQ(Md5Hex(std::string(55, 'a')), "ef1772b6dff9a122358552954ad0df65");
    EXPECT_EQ(Md5Hex(std::string(56, 'a')), "3b0c8ac703f828b04c6c197006d17218");
}

TEST(NamespaceTableTest, IndexesAndPrefix)
{
    EXPECT_EQ(NamespaceText(NS_INVITE), "vexorcar:video:invite");
    EXPECT_EQ(NamespaceText(NS_NOTIFY), "vexorcar:signaling:notify");
    EXPECT_EQ(NamespaceText(NS_MSGFEEDBACK), "vexorcar:signaling:msgfeedback");
    for (int i = 0; i < NS_UNKNOWN; ++i)
        EXPECT_EQ(NamespaceIndex(NamespaceText(i)), i) << i;
    EXPECT_EQ(NamespaceIndex("vexorcar:signaling:querylb"), NS_UNKNOWN);
    EXPECT_EQ(NamespaceIndex("vexorcar:signaling:Notify"), NS_UNKNOWN);
    EXPECT_EQ(NamespaceIndex("vexorcar:video:notify"), NS_UNKNOWN);
}

TEST(FramingTest, CompleteIncompleteAndCoalesced)
{
    EXPECT_EQ(getonemsglen(nullptr, 0), -1);
    EXPECT_EQ(Len(kNotify), static_cast<int>(kNotify.size()));
    EXPECT_EQ(Len(kNotify.substr(0, kNotify.size() - 1)), 0);
    EXPECT_EQ(Len(kNotify + kNotify), static_cast<int>(kNotify.size()));
}

TEST(FramingTest, ByteBlocksAreSkippedByTheirLength)
{
    std::string block("a\0</iq>", 7);
    std::string withDatalen = "<iq type='get'><query xmlns='vexorcar:signaling:ptzcontrol'><datalen>7</datalen><CDATA>" +
                              block + "</CDATA><seq>1</seq></query></iq>";
    EXPECT_EQ(Len(withDatalen), static_cast<int>(withDatalen.size()));
    EXPECT_EQ(Len(withDatalen.substr(0, 90)), 0);

    // A message feedback announces its block with msglen; a NUL inside it must not stall the stream.
    std::string feedback = "<iq type='get'><query xmlns='vexorcar:signaling:msgfeedback'><puid>100000001</puid>"
                           "<msglen>3</msglen><CDATA>" +
                           std::string("x\0y", 3) + "</CDATA></query></iq>";
    EXPECT_EQ(Len(feedback + kNotify), static_cast<int>(feedback.size()));

    // Announced longer than any block, or a length that does not end at the block's end: never readable.
    EXPECT_EQ(Len("<iq type='get'><query xmlns='a'><datalen>1025</datalen><CDATA>"), -1);
    EXPECT_EQ(Len("<iq type='get'><query xmlns='a'><datalen>2</datalen><CDATA>abcd</CDATA></query></iq>"), -1);
}

TEST(FramingTest, ACdataWithoutAPositiveLengthIsNoBlockAndEndsAtTheEndMark)
{
    // The parser reads these as messages without a block ("<CDATA>" is a plain element), so the
    // framer must hand them over whole instead of dropping them.
    const std::string head = "<iq type='get'><query xmlns='vexorcar:signaling:notify'><puid>100000001</puid>";
    const std::string messages[] = {
        head + "<CDATA>x</CDATA></query></iq>",
        head + "<datalen></datalen><CDATA>x</CDATA></query></iq>",
        head + "<datalen>0</datalen><CDATA></CDATA></query></iq>",
        head + "<datalen>-3</datalen><CDATA>abc</CDATA></query></iq>",
        head + "<msglen></msglen><CDATA>x</CDATA></query></iq>",
    };
    for (const std::string& text : messages) {
        EXPECT_EQ(Len(text), static_cast<int>(text.size())) << text;
        EXPECT_EQ(Len(text + kNotify), static_cast<int>(text.size())) << text;
        EXPECT_EQ(Len(text.substr(0, text.size() - 2)), 0) << "not complete yet: " << text;
        int r;
        XmlMessage m = Parsed(text, &r);
        EXPECT_EQ(r, 0) << text;
        EXPECT_EQ(*m.Find("puid"), "100000001") << text;
        EXPECT_EQ(m.GetBlock(nullptr), 0) << text;
    }
}

TEST(IqEnvelopeTest, TypeAndNamespace)
{
    struct Case {
        std::string text;
        int result;
        int type;
        int ns;
    } cases[] = {
        {kNotify, 0, IQ_GET, NS_NOTIFY},
        {"<iq type='set'><query xmlns='vexorcar:signaling:message'></query></iq>", 0, IQ_SET, NS_MESSAGE},
        {"<iq type='res'><query xmlns='vexorcar:signaling:querylb'></query></iq>", 0, IQ_UNKNOWN, NS_UNKNOWN},
        {"<iq type='result'><query xmlns='vexorcar:signaling:notify'></query></iq>", -1, 0, 0},
        {"<iq type='get'><query xmlns=''></query></iq>", -1, 0, 0},
        {"<iq type='get'></iq>", -1, 0, 0},
        {"<iq type='get'><query xmlns='" + std::string(128, 'n') + "'></query></iq>", -1, 0, 0},
    };
    for (const Case& c : cases) {
        IqEnvelope e;
        e.SetData(c.text.data(), static_cast<int>(c.text.size()));
        ASSERT_EQ(e.Parse(), c.result) << c.text;
        if (c.result == 0) {
            EXPECT_EQ(e.GetType(), c.type) << c.text;
            EXPECT_EQ(e.GetNamespace(), c.ns) << c.text;
        }
    }
}

TEST(XmlMessageTest, ElementsInOrderAndRepeatedNames)
{
    int r;
    XmlMessage m = Parsed(kNotify, &r);
    ASSERT_EQ(r, 0);
    ASSERT_EQ(m.Elements().size(), 2u);
    EXPECT_EQ(m.Elements()[0].first, "puid");
    EXPECT_EQ(*m.Find("status"), "1");

    XmlMessage twice = Parsed("<iq type='get'><query xmlns='x'><a>1</a><a>2</a></query></iq>", &r);
    ASSERT_EQ(r, 0);
    EXPECT_EQ(*twice.Find("a"), "1");
    EXPECT_EQ(twice.Remove("a"), 0);
    EXPECT_EQ(*twice.Find("a"), "2");
    EXPECT_EQ(twice.Remove("a"), 0);
    EXPECT_EQ(twice.Remove("a"), -1);
    EXPECT_EQ(twice.Find("a"), nullptr);

    XmlMessage empty = Parsed("<iq type='get'><query xmlns='vexorcar:signaling:heartbeat'></query></iq>", &r);
    EXPECT_EQ(r, 0);
    EXPECT_TRUE(empty.Elements().empty());
}

TEST(XmlMessageTest, RefusesWhatThePlatformNeverWrites)
{
    const std::string head = "<iq type='get'><query xmlns='x'>";
    const std::string tail = "</query></iq>";
    const std::string refused[] = {
        head + "<a>1</a>\r\n<b>2</b>" + tail,            // whitespace between elements
        head + "<a>1</b>" + tail,                        // wrong closing tag
        head + "<>1</>" + tail,                          // empty name
        head + "<a>1</a>",                               // no end of the query
        "<iq><query xmlns='x'></query></iq>",            // no type
        " " + head + tail,                               // something before <iq
        head + "<" + std::string(126, 'n') + ">1</" + std::string(126, 'n') + ">" + tail,
        head + "<a>" + std::string(1024, 'v') + "</a>" + tail,
        head + "<datalen>5</datalen><b>1</b>" + tail,    // announced block without CDATA
        head + "<datalen>1025</datalen><CDATA>" + std::string(1025, 'z') + "</CDATA>" + tail,
    };
    for (const std::string& text : refused) {
        int r;
        XmlMessage m = Parsed(text, &r);
        EXPECT_EQ(r, -1) << text;
        EXPECT_TRUE(m.Elements().empty());
    }
    int r;
    XmlMessage longest = Parsed(
        head + "<" + std::string(125, 'n') + ">" + std::string(1023, 'v') + "</" + std::string(125, 'n') + ">" + tail, &r);
    EXPECT_EQ(r, 0) << "the limits themselves are allowed";
    EXPECT_EQ(longest.Find(std::string(125, 'n'))->size(), 1023u) << "a value as long as the longest record text";
}

TEST(XmlMessageTest, ByteBlockWithNulAndElementsAfterIt)
{
    std::string text = "<iq type='get'><query xmlns='x'><puid>100000001</puid><datalen>5</datalen><CDATA>" +
                       std::string("ab\0cd", 5) + "</CDATA><seq>7</seq><more>z</more></query></iq>";
    int r;
    XmlMessage m = Parsed(text, &r);
    ASSERT_EQ(r, 0);
    const char* data = nullptr;
    ASSERT_EQ(m.GetBlock(&data), 5);
    EXPECT_EQ(std::string(data, 5), std::string("ab\0cd", 5));
    EXPECT_EQ(*m.Find("seq"), "7");
    EXPECT_EQ(*m.Find("more"), "z");
    EXPECT_EQ(*m.Find("puid"), "100000001");

    XmlMessage noBlock = Parsed("<iq type='get'><query xmlns='x'><datalen></datalen><a>1</a></query></iq>", &r);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(noBlock.GetBlock(&data), 0);
}

TEST(DecimalValueTest, ReadsAsThePlatformWritesNumbers)
{
    EXPECT_EQ(DecimalValue("  -12x"), -12);
    EXPECT_EQ(DecimalValue("+7"), 7);
    EXPECT_EQ(DecimalValue("abc"), 0);
    EXPECT_EQ(DecimalValue("99999999999"), 2147483647);
    EXPECT_EQ(DecimalValue("-99999999999"), -2147483647 - 1);
    EXPECT_EQ(DecimalValue64("4294967295"), 4294967295LL);
}
