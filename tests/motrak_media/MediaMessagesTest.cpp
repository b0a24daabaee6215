// The exact request texts: the element order is part of the platform's wire format.

#include "motrak/media/MediaMessages.h"

#include <gtest/gtest.h>

using namespace motrak;

TEST(MediaMessages, EveryRequestTextByteForByte)
{
    RelayEcho e;
    e.cuport = 3;
    e.relayAddr = "10.0.0.5";
    e.relayPort = 554;
    e.sendPort = 7000;
    const std::string c = "200000001", p = "100000001";
    const std::string h = "<iq type='get'><query xmlns='vexorcar:video:";
    const std::string t = "</query></iq>";
    const std::pair<std::string, std::string> cases[] = {
        {StreamInvite(c, p, 2, 1, 0, 9),
         h + "invite'><cuid>200000001</cuid><puid>100000001</puid><channelnum>2</channelnum><bsub>1</bsub><type>2</type>"
             "<mode>0</mode><seq>9</seq>" + t},
        {StreamAck(c, p, e, 2, 1, 1, 0, 1, 9),
         h + "ack'><cuid>200000001</cuid><puid>100000001</puid><cuport>3</cuport><channelnum>2</channelnum><bsub>1</bsub>"
             "<first>1</first><mode>0</mode><vtduaddr>10.0.0.5</vtduaddr><vtduport>554</vtduport><sendport>7000</sendport>"
             "<type>2</type><streammode>1</streammode><seq>9</seq>" + t},
        {StreamBye(c, p, e, 2, 1, 0, 9),
         h + "bye'><cuid>200000001</cuid><puid>100000001</puid><cuport>3</cuport><channelnum>2</channelnum><bsub>1</bsub>"
             "<vtduaddr>10.0.0.5</vtduaddr><vtduport>554</vtduport><sendport>7000</sendport><type>2</type><mode>0</mode>"
             "<seq>9</seq>" + t},
        {MakeIFrameRequest(c, p, 2, 9),
         h + "makeiframe'><cuid>200000001</cuid><puid>100000001</puid><channel>2</channel><seq>9</seq>" + t},
        {SnapshotInvite(c, p, 2, 1, 5, 0, 9),
         h + "invite'><cuid>200000001</cuid><puid>100000001</puid><channelnum>2</channelnum><picformat>1</picformat>"
             "<picquality>5</picquality><type>0</type><mode>0</mode><seq>9</seq>" + t},
        {SnapshotAck(c, p, e, 2, 1, 5, 1, 9),
         h + "ack'><cuid>200000001</cuid><puid>100000001</puid><cuport>3</cuport><channelnum>2</channelnum>"
             "<picformat>1</picformat><picquality>5</picquality><vtduaddr>10.0.0.5</vtduaddr><vtduport>554</vtduport>"
             "<sendport>7000</sendport><type>0</type><mode>1</mode><seq>9</seq>" + t},
        {SnapshotBye(c, p, e, 2, 1, 9),
         h + "bye'><cuid>200000001</cuid><puid>100000001</puid><cuport>3</cuport><channelnum>2</channelnum>"
             "<vtduaddr>10.0.0.5</vtduaddr><vtduport>554</vtduport><sendport>7000</sendport><type>0</type><mode>1</mode>"
             "<seq>9</seq>" + t},
        {DownloadInvite(c, p, "rec.264", 9),
         h + "invite'><cuid>200000001</cuid><puid>100000001</puid><channelnum>1</channelnum><type>3</type>"
             "<filename>rec.264</filename><seq>9</seq>" + t},
        {DownloadAck(c, p, "rec.264", e, 9),
         h + "ack'><cuid>200000001</cuid><puid>100000001</puid><channelnum>1</channelnum><filename>rec.264</filename>"
             "<cuport>3</cuport><vtduaddr>10.0.0.5</vtduaddr><vtduport>554</vtduport><sendport>7000</sendport>"
             "<type>3</type><seq>9</seq>" + t},
        {DownloadBye(c, p, "rec.264", e, 9),
         h + "bye'><cuid>200000001</cuid><puid>100000001</puid><channelnum>1</channelnum><filename>rec.264</filename>"
             "<cuport>3</cuport><vtduaddr>10.0.0.5</vtduaddr><vtduport>554</vtduport><sendport>7000</sendport>"
             "<type>3</type><seq>9</seq>" + t},
        {UpgradeInvite(c, p, 5000, 9),
         h + "invite'><cuid>200000001</cuid><puid>100000001</puid><channelnum>1</channelnum><type>4</type>"
             "<totallen>5000</totallen><seq>9</seq>" + t},
        {UpgradeAck(c, p, e, 9),
         h + "ack'><cuid>200000001</cuid><puid>100000001</puid><channelnum>1</channelnum><cuport>3</cuport>"
             "<vtduaddr>10.0.0.5</vtduaddr><vtduport>554</vtduport><sendport>7000</sendport><type>4</type><seq>9</seq>" + t},
        {UpgradeBye(c, p, e, 9),
         h + "bye'><cuid>200000001</cuid><puid>100000001</puid><channelnum>1</channelnum><cuport>3</cuport>"
             "<vtduaddr>10.0.0.5</vtduaddr><vtduport>554</vtduport><sendport>7000</sendport><type>4</type><seq>9</seq>" + t},
        {AudioInvite(c, p, 9),
         h + "invite'><cuid>200000001</cuid><puid>100000001</puid><channelnum>1</channelnum><type>1</type><mode>1</mode>"
             "<seq>9</seq>" + t},
        {AudioAck(c, p, e, 9),
         h + "ack'><cuid>200000001</cuid><puid>100000001</puid><cuport>3</cuport><channelnum>1</channelnum>"
             "<vtduaddr>10.0.0.5</vtduaddr><vtduport>554</vtduport><sendport>7000</sendport><type>1</type><mode>0</mode>"
             "<seq>9</seq>" + t},
        {AudioBye(c, p, e, 9),
         h + "bye'><cuid>200000001</cuid><puid>100000001</puid><cuport>3</cuport><channelnum>1</channelnum>"
             "<vtduaddr>10.0.0.5</vtduaddr><vtduport>554</vtduport><sendport>7000</sendport><type>1</type><mode>0</mode>"
             "<seq>9</seq>" + t},
    };
    for (const auto& [built, expected] : cases)
        EXPECT_EQ(built, expected);
}
