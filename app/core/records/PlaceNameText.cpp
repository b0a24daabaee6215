#include "records/PlaceNameText.h"

#include "util/TextHelpers.h"

const std::string& PlaceNameNotFound()
{
    static const std::string text = Utf8ToAnsi("未找到匹配");
    return text;
}

bool IsFoundPlaceName(const std::string& text)
{
    return !text.empty() && text != PlaceNameNotFound();
}
