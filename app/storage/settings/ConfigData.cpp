#include "storage/settings/ConfigData.h"

#include "util/TextHelpers.h"
#include "storage/settings/SettingsFile.h"
#include "storage/settings/XmlDocument.h"

using settings::XmlDocument;

namespace {

void ReadText(const XmlDocument::Node* section, const char* name, std::string& field)
{
    if (const XmlDocument::Node* node = section->first_node(name))
        field = Utf8ToAnsi(XmlDocument::Text(node));
}

void ReadNumber(const XmlDocument::Node* section, const char* name, std::int32_t& field)
{
    if (const XmlDocument::Node* node = section->first_node(name))
        field = AtoiValue(XmlDocument::Text(node));
}

void ReadFlag(const XmlDocument::Node* section, const char* name, bool& field)
{
    if (const XmlDocument::Node* node = section->first_node(name))
        field = AtoiValue(XmlDocument::Text(node)) != 0;
}

std::string FlagText(bool flag) { return flag ? "1" : "0"; }

} // namespace

ConfigData::ConfigData()
    : Host(kDefaultHost),
      MapDescrUrl(kDefaultMapDescrUrl),
      DevCmdUrl(kDefaultDevCmdUrl),
      HisStars(3),
      DownLastGps(false),
      LoginVideo(false),
      DisplayUserName(false),
      PopWnd(true),
      AudioRead(true)
{
}

bool ConfigData::Load(const std::string& path)
{
    std::string bytes;
    XmlDocument doc;
    if (!settings::ReadWholeFile(path, bytes) || !doc.Parse(bytes))
        return false;
    const XmlDocument::Node* root = doc.First("Config");
    if (!root)
        return false;
    if (const XmlDocument::Node* server = root->first_node("Server")) {
        ReadText(server, "Host", Host);
        ReadText(server, "MapDescrUrl", MapDescrUrl);
        ReadText(server, "DevCmdUrl", DevCmdUrl);
        ReadText(server, "UpdateUrl", UpdateUrl);
    }
    if (const XmlDocument::Node* normal = root->first_node("Normal")) {
        ReadNumber(normal, "HisStars", HisStars);
        ReadFlag(normal, "DownLastGps", DownLastGps);
        ReadFlag(normal, "LoginVideo", LoginVideo);
        ReadFlag(normal, "DisplayUserName", DisplayUserName);
    }
    if (const XmlDocument::Node* alarm = root->first_node("Alarm")) {
        ReadFlag(alarm, "PopWnd", PopWnd);
        ReadFlag(alarm, "AudioRead", AudioRead);
    }
    return true;
}

bool ConfigData::Save(const std::string& path) const
{
    XmlDocument doc;
    XmlDocument::Node* root = doc.NewRoot("Config");
    XmlDocument::Node* server = doc.Add(root, "Server");
    doc.Add(server, "Host", Host);
    doc.Add(server, "MapDescrUrl", MapDescrUrl);
    doc.Add(server, "DevCmdUrl", DevCmdUrl);
    doc.Add(server, "UpdateUrl", UpdateUrl);
    XmlDocument::Node* normal = doc.Add(root, "Normal");
    doc.Add(normal, "HisStars", settings::IntText(HisStars));
    doc.Add(normal, "DownLastGps", FlagText(DownLastGps));
    doc.Add(normal, "LoginVideo", FlagText(LoginVideo));
    doc.Add(normal, "DisplayUserName", FlagText(DisplayUserName));
    XmlDocument::Node* alarm = doc.Add(root, "Alarm");
    doc.Add(alarm, "PopWnd", FlagText(PopWnd));
    doc.Add(alarm, "AudioRead", FlagText(AudioRead));
    return settings::ReplaceFile(path, AnsiToUtf8(doc.Print()));
}
