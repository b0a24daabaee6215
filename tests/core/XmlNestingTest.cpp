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
}

} // namespace
