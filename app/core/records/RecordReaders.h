#pragma once
// Readers of list replies: each empties the caller's list, cuts the reply (already converted to
// code page 936) into pieces, and appends every piece that parses as a record of its kind, in
// reply order (duplicates stay). Other pieces, such as the envelope's lines, are skipped; the
// line readers count them: a reply of the web command service holds nothing but record lines,
// so one that does not is no such reply.

#include "codes/CodeText.h"
#include "records/PoiRecords.h"
#include "records/PositionRecords.h"
#include "records/TargetRecords.h"

#include <string>
#include <vector>

void ReadDevTypes(const std::string& reply, std::vector<DevType>& out);
void ReadGroups(const std::string& reply, std::vector<GroupInfo>& out);
void ReadTargets(const std::string& reply, std::vector<TargetInfo>& out);
// The number of non-empty lines that were no record.
std::size_t ReadTargetsEx(const std::string& reply, std::vector<TargetInfoEx>& out);
std::size_t ReadCodeTextRows(const std::string& reply, std::vector<CodeText>& out);
void ReadHistoryPositions(const std::string& reply, std::vector<Gpsinfo>& out);
// Element by element rather than line by line: several elements on one line all count, and
// every attribute is kept (the place name, last, and values holding "/" included).
void ReadCurrentPositions(const std::string& reply, std::vector<CurrentPos>& out);
void ReadPoiTypes(const std::string& reply, std::vector<PoiType>& out);
void ReadPois(const std::string& reply, std::vector<Poi>& out);
