#include "records/LumDocument.h"

#include "records/XmlNesting.h"

const TiXmlElement* ParseLumBody(const std::string& text, TiXmlDocument& doc)
{
    if (!NestingWithin(text))
        return nullptr;
    doc.Parse(text.c_str(), nullptr, TIXML_ENCODING_LEGACY);
    if (doc.Error())
        return nullptr;
    const TiXmlElement* root = doc.FirstChildElement();
    if (!root || root->ValueStr() != "LUM")
        return nullptr;
    return root->FirstChildElement("MSGBODY");
}
