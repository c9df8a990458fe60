// The version check, which every start sends first.
#include "game/api/AppApi.h"
#include "server/ServerContent.h"
#include "server/routes/Route.h"

namespace tw::Server {
namespace {
namespace app {

constexpr const char* kMasterBundle = "xlsDB/xlsDB";
constexpr const char* kTitleBundle = "Title/title_000";
/// The longest version text that a device sends, as "6.10.2".
constexpr int kVersionText = 16;

void CheckVersion(Call& call, const AppVersionBody&, RDHAppCheck_Version& reply) {
    reply.termsOfServicesver = call.content.termsVersion;
    reply.termsOfServices = call.content.terms;
    reply.titleAbver = call.content.BundleVersion(kTitleBundle);
    reply.abVer = call.content.BundleVersion(kMasterBundle);
}

const RouteGroup kApp([](Router& router) {
    router.On(GameServer::App::Check_Version, CheckVersion, {{"appVersion", kVersionText}}, Access::Anyone).OnlyReads();
});

}  // namespace app
}  // namespace
}  // namespace tw::Server
