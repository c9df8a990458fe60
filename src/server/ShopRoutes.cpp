// The gem store, the exchange shops and the merchant.
#include "game/api/ShopApi.h"
#include "server/Shops.h"

namespace tw::Server {
namespace {

constexpr float kRicePerCoin = 0.8F;
constexpr float kCoinPerRice = 0.8F;

}  // namespace

RDHTypes::MerchantData Merchant(const Call& call) {
    RDHTypes::MerchantData merchant;
    merchant.description = "米と銭の両替を承ります。";
    merchant.endAt = call.now.Date() + TimeSpan::FromDays(1);
    merchant.zeni_kome = kRicePerCoin;
    merchant.kome_zeni = kCoinPerRice;
    return merchant;
}

}  // namespace tw::Server
