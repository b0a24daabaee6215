// libFuzzer target: the rule download's line readers (one RULE element per line, each read by
// the XML parser behind the nesting guard) and the binding reply's reader.

#include "datacenter/RuleRequests.h"
#include "records/LineParsers.h"
#include "records/ReplySplitter.h"
#include "rules/BindingText.h"
#include "rules/RuleReaders.h"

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

template <typename Kind>
void CheckRules(const std::vector<Kind>& rules)
{
    for (const auto& rule : rules)
        Check(rule.id.size() <= kMaxRecordIdLength && rule.type == Kind().type);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string reply(reinterpret_cast<const char*>(data), size);

    std::vector<SpeedRule> speed;
    ReadSpeedRules(reply, speed);
    CheckRules(speed);
    std::vector<PointRule> point;
    ReadPointRules(reply, point);
    CheckRules(point);
    std::vector<LineRule> line;
    ReadLineRules(reply, line);
    CheckRules(line);
    std::vector<RegionRule> region;
    ReadRegionRules(reply, region);
    CheckRules(region);

    // A binding reply is taken only whole; a refused one writes nothing.
    std::string out = "kept;";
    if (FlattenBindingReply(reply, out)) {
        Check(LumReplyClosed(reply));
        Check(out.compare(0, 5, "kept;") == 0);
        ReadBindingText(out);
    } else {
        Check(out == "kept;");
    }
    return 0;
}
