#pragma once
// Replies that are wrong in their content though the transfer goes well, for the services whose
// replies the client reads whole (place names, the version): each service makes its own kind of
// each. They come on top of the shared failure modes (HttpSimService::SetFailure), which win.

namespace sim {

enum class ReplyFault {
    None,
    DeepNesting, // a nest inside the proper reply: 5000 XML elements deep, or 1000 JSON "["
    NulBytes,    // the proper reply, then NUL bytes and a second reply that says something else
    EmptyBody,   // HTTP 200 with no body at all
    LongText,    // the proper reply whose text (the place name, the version) is 4 KB long
    Oversize,    // the proper reply followed by 2 MB of blanks
};

} // namespace sim
