#include "PageOrigin.h"

namespace nuvar {

int DefaultPort(const QString& scheme)
{
    const QString s = scheme.toLower();
    if (s == QLatin1String("http") || s == QLatin1String("ws"))
        return 80;
    if (s == QLatin1String("https") || s == QLatin1String("wss"))
        return 443;
    if (s == QLatin1String("ftp"))
        return 21;
    return -1;
}

bool SameOrigin(const QUrl& page, const QUrl& source)
{
    if (!page.isValid() || !source.isValid())
        return false;
    if (page.isLocalFile() || source.isLocalFile())
        return page.isLocalFile() && source.isLocalFile() && page.toLocalFile() == source.toLocalFile();
    if (page.scheme().compare(source.scheme(), Qt::CaseInsensitive) != 0 ||
        page.host().compare(source.host(), Qt::CaseInsensitive) != 0)
        return false;
    const int defaultPort = DefaultPort(page.scheme());
    return page.port(defaultPort) == source.port(defaultPort);
}

} // namespace nuvar
