// libFuzzer target: the readers of the location server's and the web command service's list
// replies over arbitrary text, and the test of whether such a reply arrived whole.

#include "records/LineParsers.h"
#include "records/RecordReaders.h"
#include "records/ReplySplitter.h"
#include "records/XmlNesting.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

void Check(bool holds)
{
    if (!holds)
        __builtin_trap();
}

bool TimeFits(const std::string& time) { return time.size() <= 19; }

template <typename Record>
void CheckIds(const std::vector<Record>& records)
{
    for (const auto& record : records)
        Check(record.id.size() <= kMaxRecordIdLength);
}

std::size_t NonEmptyLines(const std::string& text)
{
    std::size_t lines = 0;
    for (const auto piece : SplitAtLineBreaks(text))
        lines += piece.empty() ? 0 : 1;
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string reply(reinterpret_cast<const char*>(data), size);
    const std::size_t lines = NonEmptyLines(reply);

    // A reply counts as whole only with its envelope closed at its end: cut anywhere before
    // that, it is no longer whole, so no records come from it.
    if (LumReplyClosed(reply)) {
        Check(NestingWithin(reply));
        const std::size_t end = reply.rfind("</LUM"); // "</LUM >" closes it too
        Check(end != std::string::npos);
        Check(!LumReplyClosed(std::string_view(reply).substr(0, end + size % 6)));
        Check(!LumReplyClosed(std::string_view(reply).substr(0, end / 2)));
    }
    if (LineReplyClosed(reply))
        Check(!reply.empty());

    std::vector<DevType> devTypes;
    ReadDevTypes(reply, devTypes);
    CheckIds(devTypes);
    std::vector<GroupInfo> groups;
    ReadGroups(reply, groups);
    CheckIds(groups);
    std::vector<TargetInfo> targets;
    ReadTargets(reply, targets);
    CheckIds(targets);
    for (const auto& target : targets) {
        Check(target.groupId.size() <= kMaxRecordIdLength);
        Check(target.channels.size() <= 4);
    }
    Check(devTypes.size() + groups.size() + targets.size() <= lines);

    std::vector<TargetInfoEx> extras;
    const std::size_t notExtras = ReadTargetsEx(reply, extras);
    Check(extras.size() + notExtras == lines);
    for (const auto& extra : extras) {
        Check(extra.targetId.size() <= kMaxRecordIdLength);
        for (const char c : extra.targetId)
            Check(c < 'A' || c > 'Z');
    }
    std::vector<CodeText> rows;
    const std::size_t notRows = ReadCodeTextRows(reply, rows);
    Check(rows.size() + notRows == lines);

    std::vector<Gpsinfo> history;
    ReadHistoryPositions(reply, history);
    Check(history.size() <= lines);
    for (const auto& position : history)
        Check(TimeFits(position.gpsTime) && TimeFits(position.receiveTime) &&
              position.statusBytes.size() <= kMaxRecordBytes);
    std::vector<CurrentPos> latest;
    ReadCurrentPositions(reply, latest);
    for (const auto& position : latest)
        Check(TimeFits(position.gpsTime) && TimeFits(position.receiveTime) &&
              position.targetId.size() <= kMaxRecordIdLength && position.statusBytes.size() <= kMaxRecordBytes &&
              position.extensionBytes.size() <= kMaxRecordBytes);

    std::vector<PoiType> poiTypes;
    ReadPoiTypes(reply, poiTypes);
    CheckIds(poiTypes);
    std::vector<Poi> pois;
    ReadPois(reply, pois);
    CheckIds(pois);
    return 0;
}
