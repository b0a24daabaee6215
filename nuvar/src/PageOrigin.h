#pragma once
// Whether a page the browser shows is the map page the host opened: only that page's calls of
// window.external are heard.

#include <QUrl>

namespace nuvar {

// The port a scheme's address means when it names none (http 80, https 443, …); -1 when the
// scheme has no default.
int DefaultPort(const QString& scheme);

// Same scheme, host and port (an address that names its scheme's default port is the address
// that names none: the browser drops such a port from the page's address), or the same local
// file.
bool SameOrigin(const QUrl& page, const QUrl& source);

} // namespace nuvar
