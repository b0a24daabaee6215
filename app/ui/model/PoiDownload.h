#pragma once
// The download of the account's points of interest and their types from the server. Both lists
// are fetched into lists of their own first; only when both came whole do they replace the
// registry and "Poi.db", the file in one transaction. A failed fetch or a store that refuses
// leaves the registry, the file and what the map and the pane show as they were.

#include <string>

class DataCenter;
class PoiRegistry;

enum class PoiDownloadResult {
    Done,
    DownloadFailed, // a fetch failed: nothing changed
    StoreFailed,    // "Poi.db" refused the new lists: nothing changed
};

// On the caller's thread (two requests, each up to the HTTP time-out): the program runs it on a
// worker.
PoiDownloadResult DownloadPoisReplacing(const DataCenter& data, PoiRegistry& registry, const std::string& dataFolder);
