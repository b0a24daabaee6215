#include "rules/StopAlarmConfig.h"

#include "util/FileReplace.h"
#include "util/TextHelpers.h"
#include "storage/ProgramFolders.h"

#include "rules/RapidXml.h"
#include "records/XmlNesting.h"

#include <fstream>
#include <iterator>
#include <optional>

namespace {

using Node = rapidxml::xml_node<>;

std::int32_t NumberOf(const Node* node)
{
    return AtoiValue(Utf8ToAnsi(std::string(node->value(), node->value_size())));
}

std::int32_t AttributeNumber(const Node* node, const char* name)
{
    const rapidxml::xml_attribute<>* attribute = node->first_attribute(name);
    return attribute ? AtoiValue(std::string(attribute->value(), attribute->value_size())) : 0;
}

void AppendTextElement(rapidxml::xml_document<>& document, Node* parent, const char* name, long long value)
{
    const char* text = document.allocate_string(std::to_string(value).c_str());
    parent->append_node(document.allocate_node(rapidxml::node_element, name, text));
}

} // namespace

StopAlarmConfig::StopAlarmConfig() : settings_(std::make_shared<const StopAlarmSettings>()) {}

void StopAlarmConfig::Get(StopAlarmSettings& out) const
{
    std::lock_guard guard(mutex_);
    out = *settings_;
}

void StopAlarmConfig::Set(const StopAlarmSettings& settings)
{
    auto fresh = std::make_shared<const StopAlarmSettings>(settings);
    std::lock_guard guard(mutex_);
    settings_ = std::move(fresh);
}

std::shared_ptr<const StopAlarmSettings> StopAlarmConfig::Snapshot() const
{
    std::lock_guard guard(mutex_);
    return settings_;
}

std::string StopAlarmConfig::FilePath() { return GetConfigDir() + "StopAlarmConfig.xml"; }

bool StopAlarmConfig::Load()
{
    std::ifstream file(FsPath(FilePath()), std::ios::binary);
    if (!file)
        return false;
    std::vector<char> text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad())
        return false;
    // The parser descends once per nested element: a file nested deeper than any settings file
    // would overflow the stack.
    if (!NestingWithin(std::string_view(text.data(), text.size())))
        return false;
    text.push_back('\0');
    rapidxml::xml_document<> document;
    try {
        document.parse<0>(text.data());
    } catch (...) {
        return false;
    }
    const Node* root = document.first_node("Config");
    if (!root)
        return false;

    // Read what the file holds first, then apply it to the record in one replacement.
    std::optional<int> poiTimeout, defTimeout, poiDistance;
    std::optional<bool> poiEnabled, defEnabled;
    if (const Node* node = root->first_node("PoiTimeout"))
        poiTimeout = NumberOf(node);
    if (const Node* node = root->first_node("DefTimeout"))
        defTimeout = NumberOf(node);
    if (const Node* node = root->first_node("PoiDistance"))
        poiDistance = NumberOf(node);
    if (const Node* node = root->first_node("PoiEnabled"))
        poiEnabled = NumberOf(node) != 0;
    if (const Node* node = root->first_node("DefEnabled"))
        defEnabled = NumberOf(node) != 0;
    std::vector<TimeSpan> spans;
    if (const Node* list = root->first_node("TimeSpanList")) {
        for (const Node* span = list->first_node("TimeSpan"); span; span = span->next_sibling()) {
            if (span->type() == rapidxml::node_element)
                spans.push_back({AttributeNumber(span, "begin"), AttributeNumber(span, "end")});
        }
    }

    std::lock_guard guard(mutex_);
    auto fresh = std::make_shared<StopAlarmSettings>(*settings_);
    fresh->PoiTimeout = poiTimeout.value_or(fresh->PoiTimeout);
    fresh->DefTimeout = defTimeout.value_or(fresh->DefTimeout);
    fresh->PoiDistance = poiDistance.value_or(fresh->PoiDistance);
    fresh->PoiEnabled = poiEnabled.value_or(fresh->PoiEnabled);
    fresh->DefEnabled = defEnabled.value_or(fresh->DefEnabled);
    fresh->TimeSpans = std::move(spans);
    settings_ = std::move(fresh);
    return true;
}

bool StopAlarmConfig::Save() const
{
    const std::shared_ptr<const StopAlarmSettings> settings = Snapshot();

    rapidxml::xml_document<> document;
    Node* declaration = document.allocate_node(rapidxml::node_declaration);
    declaration->append_attribute(document.allocate_attribute("version", "1.0"));
    declaration->append_attribute(document.allocate_attribute("encoding", "utf-8"));
    document.append_node(declaration);
    Node* root = document.allocate_node(rapidxml::node_element, "Config");
    document.append_node(root);
    AppendTextElement(document, root, "PoiTimeout", settings->PoiTimeout);
    AppendTextElement(document, root, "DefTimeout", settings->DefTimeout);
    AppendTextElement(document, root, "PoiDistance", settings->PoiDistance);
    AppendTextElement(document, root, "DefEnabled", settings->DefEnabled ? 1 : 0);
    AppendTextElement(document, root, "PoiEnabled", settings->PoiEnabled ? 1 : 0);
    Node* list = document.allocate_node(rapidxml::node_element, "TimeSpanList");
    root->append_node(list);
    for (const TimeSpan& span : settings->TimeSpans) {
        Node* node = document.allocate_node(rapidxml::node_element, "TimeSpan");
        node->append_attribute(document.allocate_attribute("begin", document.allocate_string(std::to_string(span.begin).c_str())));
        node->append_attribute(document.allocate_attribute("end", document.allocate_string(std::to_string(span.end).c_str())));
        list->append_node(node);
    }

    std::string text;
    rapidxml::print(std::back_inserter(text), document);
    return ReplaceFileContents(FilePath(), AnsiToUtf8(text));
}
