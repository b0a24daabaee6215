#include "ui/model/PoiDownload.h"

#include "datacenter/DataCenter.h"
#include "net/PoiRequests.h"
#include "storage/poi/PoiRegistry.h"

PoiDownloadResult DownloadPoisReplacing(const DataCenter& data, PoiRegistry& registry, const std::string& dataFolder)
{
    const LoginInfo login = data.LoginRecord();
    std::vector<PoiType> types;
    if (RequestPoiTypes(data.Profile(), login.userName, types) != 0)
        return PoiDownloadResult::DownloadFailed;
    std::vector<Poi> pois;
    if (RequestPois(pois, login.enterpriseId, data.Profile(), login.userName) != 0)
        return PoiDownloadResult::DownloadFailed;
    if (!registry.ReplaceAll(dataFolder, types, pois))
        return PoiDownloadResult::StoreFailed;
    return PoiDownloadResult::Done;
}
