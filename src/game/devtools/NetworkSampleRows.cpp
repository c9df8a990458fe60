// The rows of the API test screen and the requests that they send. Each endpoint's request is built from its sample
// arguments through the endpoint's own body, so a row sends exactly what the endpoint's builder would.
#include <map>

#include "base/DateTime.h"
#include "base/Json.h"
#include "game/devtools/NetworkSample.h"

namespace tw {
namespace {

using Builder = GameServer::WWWReq (*)(std::string_view json);

// Maps a request id to the function that builds its sample request. The entries are added during
// static initialisation by the LIST_ENDPOINT macro at the end of the file. The map is a local
// static, so the first of those calls constructs it and no order of initialisers has to be kept.
// emplace keeps the first entry, so a second endpoint with the same id would not replace it.
std::map<int, Builder>& Builders() {
    static std::map<int, Builder> builders;
    return builders;
}

/// The dates of the samples, month first, with a 24-hour time.
constexpr std::string_view kSampleDate = "MM/dd/yyyy HH:mm:ss";

/// The raw JSON of each element of an array or each member of an object, with the members' names; only the top level
/// is split.
std::vector<std::pair<std::string, std::string>> Split(std::string_view json) {
    // Scans the text once, character by character, and cuts it at the commas of the top level. For
    // [20,0], start is 1; the comma at index 3 yields 20 and moves start to 4, and the bracket at
    // index 5 yields 0. Values stay raw JSON, with their quotes and nested brackets, since Fill
    // pastes them into a new object. This is no validating parser: it counts brackets without
    // checking that they match in kind.
    std::vector<std::pair<std::string, std::string>> parts;
    // The length check comes first because front() is undefined on an empty view. With an empty
    // text the loop below does not run either, and the result has no parts. For an array this is
    // false, so its parts get no name here.
    const bool isObject = !json.empty() && json.front() == '{';
    // Counts the brackets open inside the outer one, which is at index 0 and is skipped by the
    // loop. In {"ids":[1,2]} the comma between 1 and 2 is met at depth 1 and so does not cut the
    // list in two.
    int depth = 0;
    // True between the quotes of a string, where brackets, commas and colons are plain text.
    // Without it, a comma or a bracket in a message would cut the value.
    bool inText = false;
    size_t start = 1;
    std::string name;
    // Ends the current part just before end, which is the index of a comma or of the closing
    // bracket, and prepares the next one. It changes name and start by reference, so it must run
    // exactly once for a separator. The name is cleared because the colon branch takes a new key
    // only while name is empty.
    const auto take = [&](size_t end) {
        const std::string_view value = json.substr(start, end - start);
        // A piece made only of spaces is dropped, so [] and {} give no parts instead of one blank
        // part. A null is text like any other: [null] gives one part whose value is null.
        if (value.find_first_not_of(' ') != std::string_view::npos) parts.emplace_back(name, std::string(value));
        name.clear();
        start = end + 1;
    };
    for (size_t i = 1; i < json.size(); ++i) {
        const char c = json[i];
        if (inText) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inText = false;
            }
        } else if (c == '"') {
            inText = true;
        } else if (c == '[' || c == '{') {
            ++depth;
        } else if (c == ']' || c == '}') {
            // At depth 0 this is the outer bracket. The last part has no comma after it, so it is
            // taken here; without this, [1] would give nothing. Text after the bracket is not
            // read.
            if (depth == 0) {
                take(i);
                break;
            }
            --depth;
        } else if (c == ':' && depth == 0 && isObject && name.empty()) {
            // The key is the stretch from the end of the last part to the colon. In {"ids":[1,2]}
            // the colon is at index 6, so the key is the text from 1 to 5, quotes included, and
            // the first and last quote in it enclose ids. Spaces outside the quotes fall away.
            // Escapes in a key are not decoded.
            const std::string_view key = json.substr(start, i - start);
            const size_t open = key.find('"'), close = key.rfind('"');
            name = std::string(key.substr(open + 1, close - open - 1));
            start = i + 1;
        } else if (c == ',' && depth == 0) {
            take(i);
        }
    }
    return parts;
}

/// Reads the samples into a body: an array gives the fields in their order, an object names them; a date written as
/// the samples write it is read as a date.
void Fill(ValueRef body, std::string_view sample) {
    // With no sample the body stays as the builder made it, value-initialised. The return also
    // covers the call of front() below, which needs at least one character.
    if (sample.empty()) return;
    // The fields come from the type information that travels with the body, so this code needs no
    // knowledge of the endpoint. They are copied into a vector because array elements are matched
    // to them by index.
    const FieldTable& table = body.type->fields(body.address);
    const std::vector<Field> fields(table.begin(), table.end());
    std::vector<std::pair<std::string, std::string>> members = Split(sample);
    if (sample.front() == '[') {
        // From here both forms look alike: a name and a raw value. The order of the fields in the
        // endpoint's body decides what [20,0] means: 20 goes to the first field and 0 to the
        // second, so reordering the fields changes what such a row sends without an error here.
        // The loop stops at the shorter of the two lists, and a field with no element is left out
        // of the new JSON.
        for (size_t i = 0; i < members.size() && i < fields.size(); ++i) members[i].first = fields[i].name;
    }
    std::string json = "{";
    for (const auto& [name, value] : members) {
        // Names are compared exactly, case included. A name that matches no field is not dropped
        // here; it goes into the JSON like the others and is left to the mapper.
        const auto field = std::ranges::find_if(fields, [&](const Field& f) { return f.name == name; });
        // The test against end() must come first, since the rest reads the field. The field's own
        // type is needed because a date in the sample is only a JSON string. The length test means
        // that there is something between the quotes, and it keeps size() - 2 from wrapping round
        // for a value of one character, such as 0.
        if (field != fields.end() && field->Of(body.address).type->kind == TypeInfo::Kind::Date && value.size() > 2) {
            // Cuts off the first and last character, taken to be the quotes: "09/18/2013 00:00:00"
            // has 21 characters with them and 19 without. A null becomes ul, which is no date, so
            // it falls through to the JSON as null.
            const std::string text = value.substr(1, value.size() - 2);
            if (const auto date = DateTime::TryParseExact(text, kSampleDate)) {
                // Written straight into the body and kept out of the JSON. ReadInto runs
                // afterwards on the same body, so this value relies on the JSON having no member
                // of that name; without the continue, the mapper would be given the raw text for
                // the field too.
                field->Of(body.address).As<DateTime>() = *date;
                continue;
            }
        }
        // The separator depends on what has been written, not on the loop's position, because a
        // date may have been the first member: a size of 1 means that only the opening brace is
        // there. For {"missionId":123,"endAt":"04/09/2019 18:10:30"}, with endAt a date field, the
        // text stays at {"missionId":123 and gains nothing for endAt. Values get no quotes here,
        // since Split left theirs on.
        json += (json.size() > 1 ? ",\"" : "\"") + name + "\":" + value;
    }
    // The closing brace is added in this call, so a sample whose members were all dates is read as
    // {}, which is valid JSON.
    JsonMapper::ReadInto(body, json + "}");
}

// The position in the list matters as much as the id. The screen passes index plus 1 to Press, and
// the sign-up and login rows are found by position, while the builder is found by id; a row put in
// the middle would shift the later ones. A label must start with the full-width space and have an
// ordinary space after the path, as the event name is cut out between them. The samples are raw
// strings, so quotes need no backslash, but a closing parenthesis followed by a quote ends the
// text.
const std::vector<NetworkSampleRow> kRows = {
    {1, "　mail/send_info メール送信内容詳細", R"({"playerId":100,"mailId":1})"},
    {2, "　mail/get_list 受信メールリスト取得", R"([20,0])"},
    {3, "　mail/send_list 送信メールリスト取得", R"([20,0])"},
    {4, "　mail/send メール送信", R"({"playerId":1,"body":"ありがとう","side":1,"battleFieldId":0})"},
    {5, "　mail/delete 受信メール削除", R"({"ids":[1,2]})"},
    {6, "　mail/send_delete 送信メール削除", R"([0,1])"},
    {7, "　mail/get メール受信", R"([1])"},
    {8, "　ticket_shop/buy アイテム購入", R"([1,1])"},
    {9, "　ticket_shop/get_list ショップアイテムリスト取得", R"()"},
    {10, "　building_storage/put 建物預入",
     R"({"name":"じょうかまち","gridData":"grid data","townCd":1,"playersCommanderId":1,"slotIds":[0,1],"selectedTownCd":1,"buildingIds":[100,1001]})"},
    {11, "　building_storage/delete 建物削除", R"({"slotIds":[0,1]})"},
    {12, "　building_storage/get_list 建物リスト取得", R"([20,0])"},
    {13, "　building_storage/take 建物取り出し",
     R"({"name":"じょうかまち","gridData":"grid data","townCd":1,"playersCommanderId":1,"slotIds":[0,1],"selectedTownCd":1,"buildingIds":[100,1001]})"},
    {14, "　sample/echo_message サンプルAPI：エコー", R"({"message":"Test メッセージ"})"},
    {15, "　sample/whereis サンプルAPI：エリア確認", R"({"lat":35.703587,"lng":139.7714})"},
    {16, "　local_battle/getcard_with_level CPU戦用カード取得レベル付き",
     R"({"cardArousals":[0,0],"partyId":1,"cardIds":[1000,1006],"cardLvs":[1,2]})"},
    {17, "　local_battle/clear_all_consecutive 無限回郎用クリア報告", R"([1,1])"},
    {18, "　local_battle/get_treasure_box_consecutive 無限回郎用宝箱取得", R"([1])"},
    {19, "　local_battle/getcard CPU戦用カード取得", R"({"partyId":1,"cardIds":[1000,1006]})"},
    {20, "　local_battle/getbattlecard CPU戦battle_list用カード取...",
     R"({"cardArousals":[0,0],"cardIds":[1000,1006],"battleId":1})"},
    {21, "　local_battle/set_support_bonus 助っ人報酬設定", R"([1])"},
    {22, "　like/send いいね送信", R"({"playerId":24817,"townCd":1})"},
    {23, "　like/get_list いいね履歴取得", R"([20,0])"},
    {24, "　shop/purchase_at_google_play 両ショップIABレシート処理", R"({"productId":"aaaa","purchaseToken":"wxyz"})"},
    {25, "　shop/get_list 両ショップリスト取得", R"()"},
    {26, "　shop/consume_ryo_start 両消費トランザクション開始", R"()"},
    {27, "　shop/finish_ryo_consumption 両消費トランザクション完了",
     R"({"ryo":1,"subId":123,"transactionId":"1234abcd","usageId":1})"},
    {28, "　shop/get_payload 両ショップIABペイロード取得", R"()"},
    {29, "　shop/purchase_at_app_store 両ショップIAPレシート処理", R"({"receipt":"aaaa"})"},
    {30, "　shop/prepare_purchase 購入可否チェック", R"({"productId":"abcd","platform":1})"},
    {31, "　notice/get_list お知らせ取得", R"([20,0])"},
    {32, "　notice/set_read お知らせ既読設定", R"([1])"},
    {33, "　friend/search_by_building 建物を持っている人を検索", R"([1])"},
    {34, "　friend/get_list フレンド情報取得", R"()"},
    {35, "　friend/withdraw フレンド申請取り消し", R"([1])"},
    {36, "　friend/propose フレンド申請", R"([1])"},
    {37, "　friend/decline フレンド拒否", R"([1])"},
    {38, "　friend/search_by_location 出身地でフレンド候補を検索", R"([1])"},
    {39, "　friend/search_by_speciality 特産品を持っている人を検索", R"([1])"},
    {40, "　friend/search フレンド検索", R"([123])"},
    {41, "　friend/accept フレンド承認", R"([1])"},
    {42, "　friend/get_candidates フレンド候補取得", R"()"},
    {43, "　friend/cancel フレンド削除", R"([123])"},
    {44, "　friend/search_by_recently_logined 直近にログインしたフレンド候補を検索", R"()"},
    {45, "　local_raid/cont 復帰", R"([2])"},
    {46, "　local_raid/getreward ＣＰＵレイドバトル報酬獲得",
     R"({"gearIds":[1000,1006],"cardIds":[1000,1006],"retireCnt":3,"cardLvs":[1,2],"battleId":1})"},
    {47, "　coop_building/build 協同建物建設", R"([1])"},
    {48, "　gear/limitbreak 家宝限界突破", R"([0])"},
    {49, "　gear/protect 装備アイテム（家宝）保護", R"([1,1])"},
    {50, "　gear/getlist 装備アイテム（家宝）一覧取得", R"()"},
    {51, "　gear/generateitem アイテム「兎の炎」を生成", R"({"manageIds":[0]})"},
    {52, "　gear/getgenerateiteminfo アイテム「兎の炎」の生成状況取得", R"()"},
    {53, "　gear/sell 武将カード売却", R"({"manageIds":[1,2],"zeniTotal":1000})"},
    {54, "　gear/powerupitem 家宝カード強化", R"([0])"},
    {55, "　gear/resetextraability 家宝追加能力を全て解除", R"([0])"},
    {56, "　gear/getextraability 家宝追加能力取得", R"([0])"},
    {57, "　gear/setextraability 家宝追加能力付与", R"([0])"},
    {58, "　gear/cancelextraability 家宝追加能力付与キャンセル", R"([0])"},
    {59, "　gear/powerup 武将カード強化", R"({"manageId":1000})"},
    {60, "　gear/getparam 装備アイテム（家宝）パラメータ取得", R"([1])"},
    {61, "　battle/revive コンティニュー", R"([0])"},
    {62, "　battle/config 合戦設定", R"({"notification":1,"autoplay":1,"dummy_candidate":1})"},
    {63, "　battle/getlist 合戦リスト取得", R"()"},
    {64, "　battle/hitenemy 敵との衝突報告", R"({"deckID":0,"fieldId":1,"userID":0})"},
    {65, "　battle/setact 行動入力",
     R"({"deckId":0,"fieldId":1,"tracks":[{"x":1,"y":1},{"x":1,"y":2},{"x":1,"y":3}],"act":{"act":1,"actParam":1,"x":1,"y":4,"deckCardId":0,"invSG":0,"actTrack":null},"turn":1})"},
    {66, "　battle/entryfield 合戦参加", R"({"fieldId":1,"deckIds":[0],"entrySide":0})"},
    {67, "　battle/getmap 合戦マップ取得 櫓やキャラは変化するので...", R"([1])"},
    {68, "　battle/getfieldinfo 合戦個別詳細状況取得", R"([1])"},
    {69, "　battle/getfieldcondition 合戦個別状況取得", R"([1])"},
    {70, "　battle/cancel 合戦参加キャンセル", R"()"},
    {71, "　battle/getfieldunits 合戦個別ユニットリスト取得", R"([1])"},
    {72, "　battle/getconfig 合戦設定取得", R"()"},
    {73, "　battle/getresult 合戦結果取得", R"()"},
    {74, "　battle/gethistory 履歴取得　履歴が変わることは無いので、必...", R"([1,1])"},
    {75, "　battle/search 合戦リスト検索",
     R"({"startAfter":"09/18/2013 00:00:00","startBefore":"09/18/2013 23:59:59","offset":0,"limit":0})"},
    {76, "　battle/getturninfo 現在のターン状況取得", R"([1])"},
    {77, "　battle/getentrystatus 合戦リスト取得", R"()"},
    {78, "　battle/setmessage メッセージ追加", R"({"message":"こんにちは","deckId":0})"},
    {79, "　battle/getrecord 合戦記録取得", R"()"},
    {80, "　merchant/getlist 貿易商リスト取得", R"()"},
    {81, "　merchant/exchange 貿易商取引処理", R"({"kome":100,"ryo":0,"merchantId":0,"zeni":0})"},
    {82, "　player/set 城主パラメタ更新",
     R"({"name":"足軽太郎","wtbUnlock":0,"introduction":"よろしくお願いします","zeni":100,"gender":1,"location":0,"food":100})"},
    {83, "　player/get_specialities 所有特産品一覧取得", R"({"playerId":24817})"},
    {84, "　player/exchange 消費パラメータ両交換", R"({"kome":100,"sec":0,"subid":0,"zeni":0,"ryo":1,"usage":0})"},
    {85, "　player/enter_invitation_code 招待コード入力", R"({"code":"58213"})"},
    {86, "　player/login ログイン",
     R"({"uuid":"f81d4fae-7dec-11d0-a765-00a0c91e6bf6","accessToken":"3c9e1f0a-7b2d-4e58-9a61-0d4f8b2c7e35","pushRegistrationId":"APA91bE7xK2pQz","fennoryId":"3c9e1f0a-7b2d-4e58-9a61-0d4f8b2c7e35"})"},
    {87, "　player/increase_friend_capacity フレンド上限追加", R"()"},
    {88, "　player/get_items 所有アイテム一覧取得", R"()"},
    {89, "　player/get 城主パラメタ取得", R"({"playerId":""})"},
    {90, "　player/increase_deck_capacity デッキ数上限追加", R"()"},
    {91, "　player/tutorial_progress チュートリアル進行状況保存",
     R"({"flag1":1,"flag3":0,"flag2":0,"flag7":0,"flag6":0,"flag4":0,"flag8":0,"flag5":0})"},
    {92, "　player/get_buildings 所有建物一覧取得", R"()"},
    {93, "　player/increase_commander_capacity 武将カード所持数上限追加", R"()"},
    {94, "　player/increase_building_storage_capacity 建物倉庫上限追加", R"()"},
    {95, "　player/signup サインアップ",
     R"({"accessToken":"3c9e1f0a-7b2d-4e58-9a61-0d4f8b2c7e35","name":"足軽太郎","location":0,"devicePlatform":1,"uuid":"f81d4fae-7dec-11d0-a765-00a0c91e6bf6","fennoryId":"123","invitationId":"123abc","pushRegistrationId":"APA91bE7xK2pQz","gender":1})"},
    {96, "　player/get_all 城主パラメタ一括取得", R"()"},
    {97, "　player/change_side 参加勢力変更", R"([2])"},
    {98, "　player/set_push_notification プッシュ通知情報登録", R"({"pushRegistrationId":"123-456"})"},
    {99, "　player/save 端末移行用プレイヤーデータ保存", R"({"data":"APA91bE7xK2pQz"})"},
    {100, "　player/set_all 城主パラメタ一括更新",
     R"({"selectedTownCd":1,"gender":1,"zeni":100,"bldgStorage":[],"food":100,"location":0,"town":[]})"},
    {101, "　player/increase_gear_capacity 装備アイテム（家宝）所持数上限追加", R"()"},
    {102, "　player/increase_town_capacity 城下町数上限追加", R"()"},
    {103, "　player/load 端末移行用プレイヤーデータ取得", R"()"},
    {104, "　player/increase_building_storage_capacity_multi 建物倉庫上限一括追加", R"({"extraCapacity":10})"},
    {105, "　player/change_kind ログイン方法変更",
     R"({"fennoryId":"123","accessToken":"3c9e1f0a-7b2d-4e58-9a61-0d4f8b2c7e35"})"},
    {106, "　ranking/get_daily_like_ranking 一日のいいね数ランキング", R"([20,0])"},
    {107, "　ranking/get_daily_movement_ranking 一日の移動距離ランキング", R"([20,0])"},
    {108, "　ranking/get_total_movement_ranking 総移動距離ランキング", R"([20,0])"},
    {109, "　ranking/get_daily_visitor_ranking 一日の訪問者数ランキング", R"([20,0])"},
    {110, "　ranking/get_consecutive_battle_turn_ranking 無限回郎クリアターン数ランキング",
     R"({"consecutiveBattleID":0,"offset":0,"limit":20})"},
    {111, "　ranking/get_daily_battle_ranking 一日の合戦ランキング", R"({"type":0,"limit":20,"offset":0})"},
    {112, "　ranking/get_daily_speciality_ranking 一日の訪問者数ランキング", R"([20,0])"},
    {113, "　ranking/get_psb_ranking 一日の合戦ランキング", R"({"type":0,"subtract":0,"offset":0,"limit":20})"},
    {114, "　ryo_shop/buy アイテム購入", R"([1,1])"},
    {115, "　ryo_shop/get_list ショップアイテムリスト取得", R"()"},
    {116, "　commander/arousal 覚醒", R"({"baseCommander":1,"manageIds":[1,2]})"},
    {117, "　commander/getdeck 部隊編成リスト取得", R"()"},
    {118, "　commander/getlist 武将一覧取得", R"()"},
    {119, "　commander/getdeckstatus デッキ使用状況確認", R"()"},
    {120, "　commander/sell 武将カード売却", R"({"manageIds":[1,2],"foodTotal":1000})"},
    {121, "　commander/getgenerateinfo 覚醒", R"()"},
    {122, "　commander/setdeck 部隊編成更新",
     R"({"deckId":0,"deck":{"id":0,"name":"デッキ1","battle_entry":0,"manageIds":[1,2,3,4,5,6],"gear_manageid":0}})"},
    {123, "　commander/generate 覚醒", R"({"manageIds":[1,2]})"},
    {124, "　commander/favorites 武将カードお気に入り登録（複数）", R"({"manageIds":[0],"enable":1})"},
    {125, "　commander/favorite 武将カードお気に入り登録", R"([1,1])"},
    {126, "　commander/setdecks 部隊編成一括更新",
     R"({"decks":[{"id":0,"name":"デッキ1","battle_entry":0,"manageIds":[1,2,3,4,5,6],"gear_manageid":0},null,null,null,null]})"},
    {127, "　commander/powerup パワーアップ合成", R"({"foodTotal":1000,"baseCommander":1,"manageIds":[1,2]})"},
    {128, "　commander/getparam 武将パラメータ取得", R"([1])"},
    {129, "　commander/special_arousal 覚醒", R"({"baseCommander":1,"manageIds":[1,2]})"},
    {130, "　battle_point_shop/buy アイテム購入", R"([1,1])"},
    {131, "　battle_point_shop/get_list ショップアイテムリスト取得", R"()"},
    {132, "　promotion/enter_code 販促シリアルコード入力", R"({"code":"HARU2019"})"},
    {133, "　app/check_version アプリバージョン確認（ログイン不要）", R"({"appVersion":"1.0.0","platform":1})"},
    {134, "　search/start 探索開始", R"([null])"},
    {135, "　search/get_status 現在探索中のリスト取得", R"([null])"},
    {136, "　search/force_clear 探索強制クリア", R"([null])"},
    {137, "　search/get_dropdata_list 探索撤退", R"({"searchIDList":[0]})"},
    {138, "　search/get_status_list 現在探索中のリスト取得", R"()"},
    {139, "　search/get_histories 探索履歴取得", R"()"},
    {140, "　search/get_reward 報酬受け取り", R"([null])"},
    {141, "　search/cont 探索コンティニュー", R"([null])"},
    {142, "　search/proceed 探索継続", R"([null])"},
    {143, "　search/abort 探索中止", R"([null])"},
    {144, "　search/retire 探索撤退", R"([null])"},
    {145, "　search/skip 探索時短", R"([null])"},
    {146, "　search/post SNS投稿済みフラグ設定", R"([123,1])"},
    {147, "　debug/turn_advance 合戦ターン強制進行", R"([1])"},
    {148, "　debug/getitems アイテム付与", R"({"playerId":0,"limit":0})"},
    {149, "　debug/battle_add_dummy_with_deck 合戦デッキ指定ダミーユーザー追加",
     R"({"gearId":0,"autoplay":1,"fieldId":1,"count":1,"side":1,"deckcards":[1000,2001]})"},
    {150, "　debug/add_commanders 武将カード追加", R"({"playerId":1,"cardIds":[1000,1006]})"},
    {151, "　debug/add_commander 武将カード追加", R"({"playerId":1,"cardId":1000})"},
    {152, "　debug/battle_setact 合戦行動入力",
     R"({"playerId":1,"deckId":0,"fieldId":1,"tracks":[{"x":1,"y":1},{"x":1,"y":2},{"x":1,"y":3}],"act":{"act":1,"actParam":1,"x":1,"y":4,"deckCardId":0,"invSG":0,"actTrack":null}})"},
    {153, "　debug/add_friend_point 友情ポイント追加", R"([1,1])"},
    {154, "　debug/battle_sync 合戦進行同期", R"([1])"},
    {155, "　debug/add_ryo 両追加", R"({"playerId":1,"limited_ryo":0,"unlimited_ryo":100})"},
    {156, "　debug/add_items アイテム付与", R"({"playerId":0,"itemIds":[1],"counts":[1]})"},
    {157, "　debug/wtb_add_dummy_with_decks 攻城戦デッキ指定ダミーユーザー追加",
     R"({"fieldId":1,"side":1,"decks":[[1000,2001]],"count":1})"},
    {158, "　debug/add_commanders_with_level 指定レベルの武将カード追加",
     R"({"playerId":1,"cardIds":[1000,1006],"cardLvs":[10,10]})"},
    {159, "　debug/battle_add_dummy 合戦ダミーユーザー追加", R"({"autoplay":1,"fieldId":1,"side":1,"count":1})"},
    {160, "　debug/add_gears 装備アイテム（家宝）追加", R"({"playerId":1,"gearIds":[1000,1006]})"},
    {161, "　debug/battle_add_dummy_with_decks 合戦デッキ指定ダミーユーザー追加",
     R"({"autoplay":1,"fieldId":1,"side":1,"decks":[[1000,2001]],"count":1})"},
    {162, "　debug/force_friend_accept フレンド申請の一括強制承認", R"([1])"},
    {163, "　debug/reset_last_checkin_at 最終ログイン時刻リセット", R"([1])"},
    {164, "　debug/levelup 城主レベルアップ", R"({"playerId":1,"level":2})"},
    {165, "　debug/add_battle_point 合戦ポイント（黄金）追加", R"([1,1])"},
    {166, "　debug/search_skip 指定の探索を現在時刻で終わったことにする",
     R"({"playerId":1,"forceResult":0,"startData":null})"},
    {167, "　debug/put_specialities 特産品追加", R"({"playerId":1,"specialityIds":[1,2,3]})"},
    {168, "　debug/wtb_act 攻城戦マルチ行動入力",
     R"({"playerId":1,"historyId":0,"deckId":0,"fieldId":1,"tracks":[{"x":1,"y":1},{"x":1,"y":2},{"x":1,"y":3}],"act":{"act":1,"actParam":1,"x":1,"y":4,"deckCardId":0,"invSG":0,"actTrack":null}})"},
    {169, "　debug/battle_getlist 合戦リスト取得",
     R"({"startAfter":"09/18/2013 00:00:00","startBefore":"09/18/2013 23:59:59"})"},
    {170, "　debug/wtb_retire 攻城戦撤退", R"([1,1])"},
    {171, "　psb/turnadvance 合戦ターン進行", R"([1])"},
    {172, "　psb/match マッチング状況取得", R"([1])"},
    {173, "　psb/private_enter 合戦参加", R"({"sec":0,"rivalId":0,"deckIds":[0],"regulationId":0})"},
    {174, "　psb/getresult 合戦結果取得", R"()"},
    {175, "　psb/turnadvancenext 合戦ターン進行", R"([1,1])"},
    {176, "　psb/now 現在の最新情報取得", R"([1])"},
    {177, "　psb/gethistory 履歴取得　履歴が変わることは無いので、必...", R"([1,1])"},
    {178, "　psb/getmap 合戦マップ取得", R"([1])"},
    {179, "　psb/act 行動入力",
     R"({"deckId":0,"fieldId":1,"tracks":[{"x":1,"y":1},{"x":1,"y":2},{"x":1,"y":3}],"act":{"act":1,"actParam":1,"x":1,"y":4,"deckCardId":0,"invSG":0,"actTrack":null},"turn":0})"},
    {180, "　psb/setmessage メッセージ追加", R"({"message":"こんにちは","deckId":0})"},
    {181, "　psb/cancel 個人戦参加キャンセル", R"()"},
    {182, "　psb/enter 合戦参加", R"({"sec":0,"deckIds":[0],"regulationId":0})"},
    {183, "　psb/info 個人戦個別詳細情報（レギュレーション）取...", R"()"},
    {184, "　gacha/flyingget_list フライングゲットガチャ カードリスト取得", R"()"},
    {185, "　gacha/play ガチャを引く", R"([1,1])"},
    {186, "　gacha/get_list ガチャリスト取得", R"()"},
    {187, "　gacha/get_commander_list 排出武将リスト取得", R"([1,1])"},
    {188, "　gacha/flyingget フライングゲットガチャ カード取得", R"({"cardIds":[1000,2001]})"},
    {189, "　location/getrecords チェックイン記録取得", R"([1])"},
    {190, "　location/post チェックイン後の投稿報酬獲得", R"({"sns_otp":"kzqp4821"})"},
    {191, "　location/get_area エリア情報取得", R"({"lat":35.703587,"lng":139.7714})"},
    {192, "　location/checkin チェックイン", R"({"lat":35.703587,"lng":139.7714})"},
    {193, "　present_box/get_list プレゼントボックスリスト取得", R"({"kind":1,"limit":20,"offset":0})"},
    {194, "　present_box/take_many プレゼント一括受取", R"({"ids":[24817,24818]})"},
    {195, "　present_box/take プレゼント受取", R"([1])"},
    {196, "　mission/getlist ミッション状況リスト取得", R"([20,0])"},
    {197, "　mission/clear ミッション完了フラグ設定・経験値は内部で...", R"([123])"},
    {198, "　mission/increase_challenge_num 挑戦回数の回復", R"([123])"},
    {199, "　mission/get_challenge_list 回数制限依頼リスト取得", R"()"},
    {200, "　mission/getreward 報酬獲得", R"([123])"},
    {201, "　mission/decrease_challenge_num 挑戦達成", R"({"missionId":123,"endAt":"04/09/2019 18:10:30"})"},
    {202, "　mission/post SNS投稿済みフラグ設定", R"([123,1])"},
    {203, "　mission/getlimitedlist 期間限定ミッションリスト取得", R"()"},
    {204, "　town/load 城下町ロード", R"([1])"},
    {205, "　town/visit 他のプレイヤーの城下町データ取得", R"([1,1])"},
    {206, "　town/save 城下町保存",
     R"({"name":"じょうかまち","gridData":"grid data","townCd":1,"playersCommanderId":1,"selectedTownCd":1})"},
    {207, "　wtb/map 合戦マップ取得", R"([1])"},
    {208, "　wtb/extend 時間延長", R"([0,1])"},
    {209, "　wtb/retire 撤退 一度抜けると入れない", R"([1])"},
    {210, "　wtb/enter 合戦参加", R"({"fieldId":1,"deckIds":[0]})"},
    {211, "　wtb/result 合戦結果取得", R"([1])"},
    {212, "　wtb/fields 合戦リスト取得", R"()"},
    {213, "　wtb/cont コンティニュー", R"({"historyId":0,"deckId":0,"fieldId":1})"},
    {214, "　wtb/now 現在の最新情報取得", R"([1])"},
    {215, "　wtb/act 行動入力",
     R"({"historyId":0,"deckId":0,"fieldId":1,"tracks":[{"x":1,"y":1},{"x":1,"y":2},{"x":1,"y":3}],"act":{"act":1,"actParam":1,"x":1,"y":4,"deckCardId":0,"invSG":0,"actTrack":null}})"},
    {216, "　wtb/replay_next 変化取得 変化があるまで結果は返らない ...", R"([0,1])"},
    {217, "　wtb/beginning 履歴先頭の情報取得 観戦用", R"([1])"},
    {218, "　wtb/message メッセージ追加", R"({"historyId":0,"deckId":0,"fieldId":1,"message":"こんにちは"})"},
    {219, "　wtb/info 攻城戦個別詳細情報（レギュレーション）取...", R"([1])"},
    {220, "　wtb/next 変化取得 変化があるまで結果は返らない", R"([0,1])"},
    {221, "　item/getparam アイテムパラメータ取得", R"([0])"},
    {222, "　item/getlist アイテムパラメータ取得", R"()"},
};

}  // namespace

// Hands out a reference to the one list, which lives until the program ends. The list is filled
// during static initialisation, so an initialiser in another source file cannot count on finding
// it ready; NetworkSample asks for it from Awake on.
const std::vector<NetworkSampleRow>& NetworkSampleRows() {
    return kRows;
}

// Joins a row to its endpoint. For row 7 the id finds the builder, which value-initialises the
// endpoint's parameter body, has Fill give the 1 of [1] to the first field, and passes the body to
// the endpoint's Prepare. A call starts from a new body, so no argument is carried from one press
// to the next. Press sets the callback and the retry mode on the result before queuing it.
GameServer::WWWReq NetworkSampleRequest(const NetworkSampleRow& row) {
    const auto builder = Builders().find(row.id);
    // An id without a builder gives a default request instead of a failure. Builders come from the
    // API headers included at the end, so a new endpoint's header must be included there, after
    // LIST_ENDPOINT is defined, for its row to be filled.
    return builder == Builders().end() ? GameServer::WWWReq{} : builder->second(row.sample);
}

}  // namespace tw

// Every endpoint registers the builder of its sample request.
#define LIST_ENDPOINT(Name)                                                                \
    [[maybe_unused]] const bool Name##Sample = ::tw::Builders()                            \
                                                   .emplace(static_cast<int>(Name.id),     \
                                                            [](std::string_view json) {    \
                                                                Name##Param body{};        \
                                                                ::tw::Fill(body, json);    \
                                                                return Name.Prepare(body); \
                                                            })                             \
                                                   .second;

#include "game/api/AppApi.h"
#include "game/api/BattleApi.h"
#include "game/api/CommanderApi.h"
#include "game/api/DebugApi.h"
#include "game/api/FriendApi.h"
#include "game/api/GachaApi.h"
#include "game/api/GearApi.h"
#include "game/api/LocalBattleApi.h"
#include "game/api/LocationApi.h"
#include "game/api/MailApi.h"
#include "game/api/MissionApi.h"
#include "game/api/PlayerApi.h"
#include "game/api/PresentApi.h"
#include "game/api/PsbApi.h"
#include "game/api/RankingApi.h"
#include "game/api/SearchApi.h"
#include "game/api/ShopApi.h"
#include "game/api/TownApi.h"
#include "game/api/WtbApi.h"
