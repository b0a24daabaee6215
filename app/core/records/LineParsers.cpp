#include "records/LineParsers.h"

#include "records/LumDocument.h"
#include "records/StartTag.h"
#include "util/TextHelpers.h"

#include <tinyxml.h>

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace {

using std::string_view;

// A record's key goes into the caches and the tree (a group's parent is its id less two
// characters, so the id's length is the tree's depth): a key longer than any real one makes the
// line no record of its kind. Times have one form; longer ones are cut to it.
constexpr std::size_t kMaxTimeLength = 19; // "YYYY-MM-DD hh:mm:ss"

bool TakeId(std::string& field, string_view value)
{
    if (value.size() > kMaxRecordIdLength)
        return false;
    field.assign(value);
    return true;
}

// Blanks, an optional sign, at least one digit and nothing else but blanks: a code, not a text
// that atoi would read as 0.
bool IsWholeNumber(string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == string_view::npos)
        return false;
    text = text.substr(first, text.find_last_not_of(" \t") + 1 - first);
    if (text[0] == '+' || text[0] == '-')
        text.remove_prefix(1);
    if (text.empty() || text.size() > 10)
        return false;
    for (const char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

std::string BoundedText(string_view text, std::size_t most)
{
    return std::string(text.substr(0, most));
}

// The first blank-separated token of a line.
string_view FirstToken(string_view line)
{
    return line.substr(0, line.find(' '));
}

// Reads the single element `name` of a line and hands its attributes over in document order:
// the first to `first`, the others to `rest`. A line whose start tag is cut off (as in a
// truncated reply) is not a record: its attributes are incomplete.
template <typename First, typename Rest>
bool ReadElement(const std::string& line, std::size_t openingAt, const char* name, First first, Rest rest)
{
    thread_local TagAttributes attributes;
    thread_local std::string storage;
    if (!ReadStartTag(line, openingAt, name, attributes, storage) || attributes.empty())
        return false;
    first(attributes[0].first, attributes[0].second);
    for (std::size_t i = 1; i < attributes.size(); ++i)
        rest(attributes[i].first, attributes[i].second);
    return true;
}

template <typename First, typename Rest>
bool ReadElementLine(const std::string& line, string_view opening, const char* name, First first, Rest rest)
{
    if (FirstToken(line) != opening)
        return false;
    return ReadElement(line, 0, name, first, rest);
}

// atof as the C library reads it, but always with a decimal point whatever the locale.
double AtofValue(string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    double value = 0;
    const auto result = std::from_chars(text.data() + i, text.data() + text.size(), value, std::chars_format::fixed | std::chars_format::scientific);
    if (result.ec != std::errc())
        return 0;
    return negative ? -value : value;
}

// A colour as a 64-bit decimal number, keeping its low 32 bits: 4294967295 and -1 both give
// 0xFFFFFFFF (a 32-bit atoi would saturate the first at 0x7FFFFFFF).
std::uint32_t ColourValue(string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    std::uint64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + static_cast<std::uint64_t>(text[i] - '0');
        if (value > 0x7FFFFFFFFFFFFFFFull) {
            value = 0x7FFFFFFFFFFFFFFFull;
            break;
        }
    }
    if (negative)
        value = ~value + 1;
    return static_cast<std::uint32_t>(value);
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A piece of at most two characters read as strtol(piece, 16) reads it.
std::uint8_t HexPiece(string_view piece)
{
    std::size_t i = 0;
    while (i < piece.size() && (piece[i] == ' ' || (piece[i] >= '\t' && piece[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < piece.size() && (piece[i] == '+' || piece[i] == '-'))
        negative = piece[i++] == '-';
    long value = 0;
    for (; i < piece.size() && HexDigit(piece[i]) >= 0; ++i)
        value = value * 16 + HexDigit(piece[i]);
    if (negative)
        value = -value;
    return static_cast<std::uint8_t>(value & 0xFF);
}

std::vector<string_view> SplitFields(string_view line, char separator)
{
    std::vector<string_view> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = line.find(separator, start);
        if (end == string_view::npos) {
            fields.push_back(line.substr(start));
            return fields;
        }
        fields.push_back(line.substr(start, end - start));
        start = end + 1;
    }
}

} // namespace

void ReadHexPairs(std::string_view text, std::vector<std::uint8_t>& out)
{
    out.clear();
    const string_view view = text.substr(0, 2 * kMaxRecordBytes);
    for (std::size_t i = 0; i < view.size(); i += 2)
        out.push_back(HexPiece(view.substr(i, 2)));
}

bool ParseTargetLine(const std::string& line, TargetInfo& t)
{
    t.channels.clear();
    bool keysFit = true;
    return ReadElementLine(
        line, "<T", "T", [&](string_view name, string_view value) {
            if (name == "id")
                keysFit = TakeId(t.id, value) && keysFit;
        },
        [&](string_view name, string_view value) {
            if (name == "name") t.name.assign(value);
            else if (name == "uname") t.customName.assign(value);
            else if (name == "simno") t.simNo.assign(value);
            else if (name == "devno") t.devNo.assign(value);
            else if (name == "gid") keysFit = TakeId(t.groupId, value) && keysFit;
            else if (name == "urmk") t.remark.assign(value);
            else if (name == "speed") t.speed = AtoiValue(value);
            else if (name == "icon") t.icon.assign(value);
            else if (name == "trole") t.role.assign(value);
            else if (name == "index") t.index.assign(value);
            else if (name == "kind") t.kind.assign(value);
            else if (name == "vdev") t.videoDevice.assign(value);
            else if (name.size() == 2 && name[0] == 'c' && name[1] >= '1' && name[1] <= '4') {
                const int n = name[1] - '0';
                std::string* cameras[] = {&t.camera1, &t.camera2, &t.camera3, &t.camera4};
                cameras[n - 1]->assign(value);
                if (value == "1")
                    t.channels.push_back(static_cast<std::uint8_t>(n));
            }
        }) && keysFit;
}

bool ParseGroupLine(const std::string& line, GroupInfo& g)
{
    bool keysFit = true;
    return ReadElementLine(
        line, "<G", "G", [&](string_view name, string_view value) {
            if (name == "id")
                keysFit = TakeId(g.id, value);
        },
        [&](string_view name, string_view value) {
            if (name == "name")
                g.name.assign(value);
        }) && keysFit;
}

bool ParseDevTypeLine(const std::string& line, DevType& d)
{
    bool keysFit = true;
    return ReadElementLine(
        line, "<DEVTYPE", "DEVTYPE", [&](string_view name, string_view value) {
            if (name == "id")
                keysFit = TakeId(d.id, value);
        },
        [&](string_view name, string_view value) {
            if (name == "name") d.name.assign(value);
            else if (name == "factory") d.factory.assign(value);
        }) && keysFit;
}

bool ParseTargetExLine(const std::string& line, TargetInfoEx& e)
{
    const auto f = SplitFields(line, '|');
    if (f.size() < 18 || !TakeId(e.targetId, f[0]))
        return false;
    for (char& c : e.targetId)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    e.route.assign(f[1]);
    e.text3.assign(f[2]);
    e.text4.assign(f[3]);
    e.text5.assign(f[4]);
    e.number6 = AtoiValue(f[5]);
    e.text7.assign(f[6]);
    e.text8.assign(f[7]);
    e.text9.assign(f[8]);
    e.text10.assign(f[9]);
    e.text11.assign(f[10]);
    e.text12.assign(f[11]);
    e.text13.assign(f[12]);
    e.number14 = AtoiValue(f[13]);
    e.number15 = AtoiValue(f[14]);
    e.text16.assign(f[15]);
    e.text17.assign(f[16]);
    e.text18.assign(f[17]);
    return true;
}

bool ParseCodeTextLine(const std::string& line, CodeText& row)
{
    const auto f = SplitFields(line, '|');
    if (f.size() < 2 || !IsWholeNumber(f[0]))
        return false;
    row.code = AtoiValue(f[0]);
    row.text.assign(f[1]);
    return true;
}

bool ParseHistoryPosLine(const std::string& line, Gpsinfo& p)
{
    return ReadElementLine(
        line, "<POSINFO", "POSINFO", [&](string_view name, string_view value) {
            if (name == "sn")
                p.satellites = AtoiValue(value);
        },
        [&](string_view name, string_view value) {
            if (name.size() == 1) {
                switch (name[0]) {
                case 'x': p.longitude = AtoiValue(value) / 1000000.0; break;
                case 'y': p.latitude = AtoiValue(value) / 1000000.0; break;
                case 'v': p.speed = AtoiValue(value) / 100.0; break;
                default: break;
                }
            } else if (name == "gt") p.gpsTime = BoundedText(value, kMaxTimeLength);
            else if (name == "at") p.receiveTime = BoundedText(value, kMaxTimeLength);
            else if (name == "pd") p.placeName.assign(value);
            else if (name == "dr") p.direction = AtoiValue(value);
            else if (name == "ds") p.mileage = AtoiValue(value);
            else if (name == "rc") p.returnType = AtoiValue(value);
            else if (name == "rf") p.returnChannel = AtoiValue(value);
            else if (name == "st") ReadHexPairs(value, p.statusBytes);
            else if (name == "am") p.alarmCode = AtoiValue(value);
            else if (name == "oi") p.fuel = AtoiValue(value);
            else if (name == "frs") p.frsText.assign(value);
            else if (name == "ams") p.amsText.assign(value);
            else if (name == "sts") p.stsText.assign(value);
            else if (name == "fr") p.frValue = AtoiValue(value);
        });
}

bool ParseCurrentPosLine(const std::string& piece, CurrentPos& p)
{
    if (FirstToken(piece).find("<POSINFO") == string_view::npos)
        return false;
    bool keysFit = true;
    return ReadElement(
        piece, piece.find("<POSINFO"), "POSINFO", [&](string_view name, string_view value) {
            if (name == "sn")
                p.satellites = AtoiValue(value);
        },
        [&](string_view name, string_view value) {
            if (name.size() == 1) {
                switch (name[0]) {
                case 'x': p.longitude = AtoiValue(value) / 1000000.0; break;
                case 'y': p.latitude = AtoiValue(value) / 1000000.0; break;
                case 'v': p.speed = AtoiValue(value) / 100.0; break;
                default: break;
                }
            } else if (name == "at") p.receiveTime = BoundedText(value, kMaxTimeLength);
            else if (name == "gt") p.gpsTime = BoundedText(value, kMaxTimeLength);
            else if (name == "dr") p.direction = AtoiValue(value);
            else if (name == "ds") p.mileage = AtoiValue(value);
            else if (name == "rf") p.returnChannel = AtoiValue(value);
            else if (name == "rc") p.returnType = AtoiValue(value);
            else if (name == "st") ReadHexPairs(value, p.statusBytes);
            else if (name == "am") p.alarmCode = AtoiValue(value);
            else if (name == "fr") p.frValue = AtoiValue(value);
            else if (name == "oi") p.fuel = AtoiValue(value);
            else if (name == "ex") ReadHexPairs(value, p.extensionBytes);
            else if (name == "id") keysFit = TakeId(p.targetId, value) && keysFit;
            else if (name == "sts") p.stsText.assign(value);
            else if (name == "ams") p.amsText.assign(value);
            else if (name == "frs") p.frsText.assign(value);
            else if (name == "can") p.canText.assign(value);
            else if (name == "tyre") p.tyreText.assign(value);
            else if (name == "sms") p.smsText.assign(value);
            else if (name == "pd") p.placeName.assign(value);
        }) && keysFit;
}

bool ParseMileageStat(const std::string& reply, MileageStat& stat)
{
    try {
        TiXmlDocument doc;
        const TiXmlElement* body = ParseLumBody(reply, doc);
        if (!body)
            return false;
        MileageStat read = stat;
        for (const TiXmlElement* e = body->FirstChildElement(); e; e = e->NextSiblingElement()) {
            const TiXmlNode* content = e->FirstChild();
            if (!content)
                continue;
            const std::string& name = e->ValueStr();
            const std::string& text = content->ValueStr();
            if (name == "DEVDIS") read.deviceDistance = AtoiValue(text);
            else if (name == "TRACKDIS") read.trackDistance = AtoiValue(text);
            else if (name == "STARTGTIME") read.startGpsTime = BoundedText(text, kMaxTimeLength);
            else if (name == "ENDGTIME") read.endGpsTime = BoundedText(text, kMaxTimeLength);
            else if (name == "STARTDIS") read.distanceAtStart = AtoiValue(text);
            else if (name == "ENDDIS") read.distanceAtEnd = AtoiValue(text);
        }
        stat = std::move(read);
        return true;
    } catch (...) {
        return false; // the record as it was
    }
}

bool ParsePoiLine(const std::string& line, Poi& poi)
{
    bool keysFit = true;
    return ReadElementLine(
        line, "<POI", "POI", [&](string_view name, string_view value) {
            if (name == "id")
                keysFit = TakeId(poi.id, value);
        },
        [&](string_view name, string_view value) {
            if (name == "name") poi.name.assign(value);
            else if (name == "gid") keysFit = TakeId(poi.typeId, value) && keysFit;
            else if (name == "x") poi.longitude = AtofValue(value) / 1000000.0;
            else if (name == "y") poi.latitude = AtofValue(value) / 1000000.0;
        }) && keysFit;
}

bool ParsePoiTypeLine(const std::string& line, PoiType& type)
{
    bool keysFit = true;
    return ReadElementLine(
        line, "<PG", "PG", [&](string_view name, string_view value) {
            if (name == "id")
                keysFit = TakeId(type.id, value);
        },
        [&](string_view name, string_view value) {
            if (name == "name") type.name.assign(value);
            else if (name == "remark") type.iconFile.assign(value);
            else if (name == "bcolor") type.backColor = ColourValue(value);
            else if (name == "tcolor") type.textColor = ColourValue(value);
        }) && keysFit;
}
