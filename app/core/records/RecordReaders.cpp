#include "records/RecordReaders.h"

#include "records/LineParsers.h"
#include "records/ReplySplitter.h"

namespace {

// The number of non-empty pieces that were no record.
template <typename Record, typename Parser>
std::size_t ReadLines(const std::string& reply, std::vector<Record>& out, Parser parse)
{
    out.clear();
    std::size_t skipped = 0;
    std::string line;
    for (const auto piece : SplitAtLineBreaks(reply)) {
        if (piece.empty())
            continue;
        line.assign(piece);
        Record record;
        if (parse(line, record))
            out.push_back(std::move(record));
        else
            ++skipped;
    }
    return skipped;
}

} // namespace

void ReadDevTypes(const std::string& reply, std::vector<DevType>& out) { ReadLines(reply, out, ParseDevTypeLine); }
void ReadGroups(const std::string& reply, std::vector<GroupInfo>& out) { ReadLines(reply, out, ParseGroupLine); }
void ReadTargets(const std::string& reply, std::vector<TargetInfo>& out) { ReadLines(reply, out, ParseTargetLine); }
std::size_t ReadTargetsEx(const std::string& reply, std::vector<TargetInfoEx>& out)
{
    return ReadLines(reply, out, ParseTargetExLine);
}
std::size_t ReadCodeTextRows(const std::string& reply, std::vector<CodeText>& out)
{
    return ReadLines(reply, out, ParseCodeTextLine);
}
void ReadHistoryPositions(const std::string& reply, std::vector<Gpsinfo>& out) { ReadLines(reply, out, ParseHistoryPosLine); }
void ReadPoiTypes(const std::string& reply, std::vector<PoiType>& out) { ReadLines(reply, out, ParsePoiTypeLine); }
void ReadPois(const std::string& reply, std::vector<Poi>& out) { ReadLines(reply, out, ParsePoiLine); }

void ReadCurrentPositions(const std::string& reply, std::vector<CurrentPos>& out)
{
    out.clear();
    std::string piece;
    for (const auto start : FindElementStarts(reply, "POSINFO")) {
        piece.assign(start);
        CurrentPos record;
        if (ParseCurrentPosLine(piece, record))
            out.push_back(std::move(record));
    }
}
