#pragma once
// The last-error codes the media sessions set; the same numbers as the library's error table.

namespace motrak {

enum MediaError : int {
    kMediaErrDeviceOffline = 2,   // "Device Is Offline": a reply result "462"
    kMediaErrParameter = 3,       // "Parameter Is Error"
    kMediaErrVtduDown = 5,        // "VTDU Is Down": the relay connection failed
    kMediaErrCuNotExist = 7,      // "CU Is Not Exist"
    kMediaErrRuntime = 9,         // "C runtime lib Error": the transport could not be created
    kMediaErrNoResponse = 11,     // "Msg No Response"
    kMediaErrResponse = 14,       // "Response Msg Error"
    kMediaErrPuIdInvalid = 15,    // "PuId Invalid"
    kMediaErrCuUnregistered = 16, // "Cu Unregisted"
};

} // namespace motrak
