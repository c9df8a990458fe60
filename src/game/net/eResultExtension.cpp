/*
 * Turns a server result code into Japanese text for the player. A code is looked for in a table of
 * fixed messages, then in a list of technical faults, and whatever is left gets a general text
 * with its number, so that every code yields something to show. getString does this lookup and
 * leaves the "<br>" marks in; ToMessageString calls it and makes the marks into line breaks, and
 * ToRetryQuestion adds a question to that. The request queue in GameServer.cpp words its error and
 * confirm dialogs with these last two. Nothing is kept between calls: the tables are constant.
 */
#include "game/net/eResultExtension.h"

#include "base/Lists.h"
#include "base/Text.h"

namespace tw::eResultExtension {
namespace {

using GameServer::eResult;
using enum eResult;

/// The player can do nothing about these, so they share one text that names the code.
constexpr eResult kTechnicalFaults[] = {INVALID_REQUEST_HASH,
                                        INVALID_PARAMETERS,
                                        INSUFFICIENT_PARAMETERS,
                                        INVALID_JSON_SCHEMA,
                                        DB_ERROR,
                                        DB_SHARDING_ERROR,
                                        TRANSACTION_NOT_FOUND,
                                        TRANSACTION_ALREADY_COMMITED,
                                        PLAYER_ALREADY_EXISTS,
                                        INVALID_PLAYER_IDENTITY_KIND,
                                        TOWN_NOT_FOUND,
                                        TOWN_CD_OUT_OF_RANGE,
                                        INVALID_RYO,
                                        EXCHANGE_RATE_MISMATCH,
                                        EXTRA_TOWN_CAPACITY_MAX_EXCEEDED,
                                        INVALID_PRESENT_BOX_ENTRY_KIND,
                                        BATTLE_SKILL_LV_NOT_EXIST,
                                        BATTLE_LOCAL_PARTY_NOT_EXIST,
                                        BATTLE_LOCAL_GET_CARDS_FAILED,
                                        BATTLE_LOCAL_NOT_EXIST,
                                        BATTLE_FIELD_TURN_ADVANCE_PROCESSING,
                                        BATTLE_BUILDING_UNIT_INVALID_ID,
                                        BATTLE_LOCAL_RAID_GET_CARDS_FAILED,
                                        BATTLE_LOCAL_RAID_PARTY_NOT_EXIST,
                                        BATTLE_PARTY_LIST_NOT_EXIST,
                                        WTBATTLE_CONTINUE_FAILED,
                                        WTBATTLE_CONTINUE_CLOSED,
                                        WTBATTLE_EXTEND_FAILED,
                                        WTBATTLE_EXTEND_CLOSED,
                                        COMMANDER_LV_EXP_UNKNOWN,
                                        INVALID_FRIENDSHIP_STATE,
                                        FRIENDSHIP_NOT_FOUND,
                                        CURL_CONNECTION_TIMEOUT,
                                        CURL_CONNETION_ERROR,
                                        SHOP_ITEM_NOT_FOUND,
                                        FENNORY_ERROR,
                                        BUILDING_STORAGE_NOT_EMPTY,
                                        BUILDING_STORAGE_EMPTY,
                                        BUILDING_STORAGE_INVALID_PARAMETER,
                                        BUILDING_STORAGE_INVALID_SLOT,
                                        BUILDING_STORAGE_NOT_EXIST,
                                        BUILDING_STORAGE_DIFFERENT_EXIST,
                                        BUILDING_STORAGE_FULL,
                                        SEARCH_AREA_MISMATCH,
                                        SEARCH_PRIZE_NOT_FOUND,
                                        SEARCH_PRIZE_GEAR_NOT_FOUND,
                                        UNKNOWN_ERROR};

// The codes that have a text of their own. The first matching row counts, so a second row for the
// same code would have no effect, and a row here outranks an entry in kTechnicalFaults. A line
// break must be spelled exactly "<br>", since that is what ToMessageString looks for. Numbers
// inside the texts, as in "[エラーコード：357]", are plain characters and not taken from the enum: if a
// code's value changes, its text has to be changed by hand. A code without a row still gets a text
// from getString.
constexpr std::pair<eResult, std::string_view> kMessages[] = {
    {ERROR, "通信エラーが発生しました。<br>通信状況をご確認ください。"},
    {SUCCESS, "成功"},
    {OUTDATED, "アプリをバージョンアップしてください。"},
    {APPLYING, "申請中アプリバージョン"},
    {ACCESS_LIMITATION, "お使いの通信環境ではご利用頂けません。<br>[エラーコード：3]"},
    {MAINTENANCE, "メンテナンス中です。"},
    {UNAVAILABLE, "この機能は現在使用できません。"},

    {NG_WORD, "このテキストは使用できません。"},
    {LONG_WORD, "文字数オーバー"},
    {TERMS_OF_SERVICE, "利用規約のパラメータエラー"},

    {PLAYER_NOT_FOUND, "プレイヤーが存在しません。"},
    {INVALID_ACCESS_TOKEN, "ログインできませんでした。<br>[エラーコード：203]"},
    {INVALID_TARGET_PLAYER, "自分を指定できません。"},
    {PLAYER_BANNED, "このユーザーは停止中です。<br>[エラーコード：208]"},
    {RYO_SHORTAGE, "宝玉が不足しています。"},
    {RYO_OVERFLOW, "宝玉が一杯です。"},
    {FRIEND_POINT_SHORTAGE, "盟友ポイントが不足しています。"},
    {ITEM_SHORTAGE, "アイテムが不足しています。"},
    {COMMANDER_NOT_EXIST, "存在しない武将カードです。"},
    {BUILDING_NOT_EXIST, "存在しない建物です。"},
    {SPECIALITY_NOT_EXIST, "存在しない特産品です。"},
    {ITEM_NOT_EXIST, "存在しないアイテムです。"},
    {GACHA_NOT_AVAILABLE, "利用できないガチャです。"},
    {LOGIN_REQUIRED, "ログインしてください。"},
    {FOOD_SHORTAGE, "米が不足しています。"},
    {GACHA_COUNT_EXCEEDED, "ガチャ回数制限を超えました。"},
    {GACHA_FLYING_GET_LIMIT_EXCEEDED, "獲得数制限を超えました。"},
    {GACHA_FLYING_CARD_NOT_EXIST, "獲得できないカードです。"},
    {INVITATION_CODE_ALREADY_USED, "招待コードは使用済みです。"},
    {PLAYER_SAVE_NOT_EXIST, "データが保存されていません。<br>[エラーコード：227]"},
    {EXTRA_BLDGSTORAGE_CAPACITY_MAX_EXCEEDED, "これ以上倉庫を増やせません。"},
    {EXTRA_BLDG_INCREASE_CAPACITY_MISMATCH, "価格が更新されています。<br>[エラーコード：229]"},
    {PLAYER_SIDE_CANT_CHANGE_UNDER_BATTLE, "合戦参加中は変更できません。<br>[エラーコード：230]"},
    {PLAYER_SAME_SIDE_SPECIFIED, "現在の設定と同じです。<br>[エラーコード：231]"},
    {BATTLEPOINT_SHORTAGE, "黄金が不足しています。"},

    {PRESENT_BOX_ENTRY_NOT_FOUND, "プレゼントが存在しません。"},
    {PRESENT_BOX_ENTRY_ALREADY_TAKEN, "プレゼントを既に受取済みです。"},
    {TOO_MANY_PRESENT_BOX_ENTRIES, "受取プレゼントが多すぎます。"},
    {PRESENT_BOX_ENTRY_EXPIRATION, "受取期限が過ぎたため<br>プレゼントを獲得できません。"},

    {BATTLE_FIELD_NOT_EXIST, "合戦場が存在しません。"},
    {BATTLE_FIELD_ENTRY_FULL, "これ以上参加できません。"},
    {BATTLE_FIELD_ENTRY_NOT_STARTED, "エントリーは始まっていません。"},
    {BATTLE_FIELD_ENTRY_CLOSEED, "エントリーは終了しています。"},
    {BATTLE_MAP_NOT_EXIST, "合戦場マップが存在しません。"},
    {BATTLE_REGULATION_NOT_EXIST, "レギュレーションが存在しません。"},
    {BATTLE_FIELD_NOT_STARTED, "合戦が始まっていません。"},
    {BATTLE_FIELD_CLOSED, "合戦は終了しています。"},
    {BATTLE_NOT_MY_TURN, "自分のターンではありません。"},
    {BATTLE_UNIT_MOVE_FAILED, "ユニットの移動に失敗しました。"},
    {BATTLE_TARGET_NOT_EXIST, "行動対象が存在しません。"},
    {BATTLE_NOT_ENTRY, "合戦にエントリーしていません。"},
    {BATTLE_FIELD_NO_ENTRY, "合戦参加者が存在しません。"},
    {BATTLE_NOT_FINISHED, "合戦が終了していません。"},
    {BATTLE_REWARD_ALREADY_COLLECTED, "合戦報酬は受取済みです。"},
    {BATTLE_HISTORY_NOT_EXIST, "合戦履歴が存在しません。"},
    {BATTLE_IN_JUDGEMENT, "合戦結果集計中です。"},
    {BATTLE_ENTRY_TYPE_INCONSISTENT, "兵科条件に合いません。"},
    {BATTLE_ENTRY_UNDER_LV, "参加可能城主ランクを満たしていません。"},
    {BATTLE_ENTRY_OVER_LV, "参加可能城主ランクを超えています。"},
    {BATTLE_ENTRY_UNDER_BATTLECOUNT, "合戦参加回数条件を満たしていません。"},
    {BATTLE_ENTRY_OVER_BATTLECOUNT, "合戦参加回数条件を超えています。"},
    {BATTLE_ENTRY_CLAN_INCONSISTENT, "所属条件に合いません。"},
    {BATTLE_CONTINUE_NOT_RETIRED, "コンティニューできません。"},
    {BATTLE_SKILL_NOT_EXIST, "スキルが存在しません。"},
    {BATTLE_CANNOT_BUILDING, "建設できません。"},
    {BATTLE_UNITTYPE_CANNOT_BUILDING, "建設できる兵種ではありません。"},
    {BATTLE_CANNOT_ENTER_TOWER, "矢倉に入れません。"},
    {BATTLE_TYPE_CARD_DROP_NOT_EXIST, "存在しない武将ドロップタイプです。"},
    {BATTLE_TYPE_KOME_DROP_NOT_EXIST, "存在しない米ドロップタイプです。"},
    {BATTLE_TYPE_ZENI_DROP_NOT_EXIST, "存在しない銭ドロップタイプです。"},
    {BATTLE_SKILL_POINT_SHORTAGE, "スキルポイントが不足しています。"},
    {BATTLE_ENTRY_CANNOT_CANCEL, "合戦をキャンセルできません。"},
    {BATTLE_TURN_ENDED, "指定のターンは終了しています。"},
    {BATTLE_FIELD_ABORT, "合戦は不成立になりました。"},
    {BATTLE_ENTRY_OVER_UNITS, "参加ユニット数制限を超えています。"},
    {BATTLE_ENTRY_DECK_NOT_SPECIFIED, "デッキが指定されていません。"},
    {BATTLE_ENTRY_DECK_NOT_EXIST, "デッキが存在しません。"},
    {BATTLE_ENTRY_DECK_EMPTY, "デッキに武将が存在しません。"},
    {BATTLE_UNIT_INVALID_ID, "ユニットIDが不正です。"},
    {BATTLE_UNIT_NOT_EXIST, "ユニットデータが存在しません。"},
    {BATTLE_REWARD_NOT_COLLECTED, "合戦報酬を受け取っていません。"},
    {BATTLE_ENTRY_CANT_DUPLICATE, "すでに合戦参加中です。"},
    {BATTLE_ALREADY_HIT_THE_ENEMY, "すでに他の部隊が衝突した敵部隊です。"},
    {BATTLE_DECK_USING_IN_SEARCH, "デッキは探索に使用中です"},
    {BATTLE_CITY_SKILL_NOT_EXIST, "指定の内政合戦スキルが無い"},
    {BATTLE_CITY_SKILL_LV_NOT_EXIST, "指定の内政合戦スキルレベルが存在しない"},
    {BATTLE_STATUS_CHANGE_SEALSKILL, "スキル封印状態です"},
    {BATTLE_UNIT_MOVE_COLLIDED, "夜戦で他のユニットに衝突した"},
    {BATTLE_ENTRY_DECK_COST_OVER, "コストオーバーしている部隊があります。<br>部隊を組みなおしてください。"},
    {BATTLE_LOCAL_RAID_NOT_EXIST, "レイドバトル情報が存在しません。<br>[エラーコード：357]"},
    {WTBATTLE_FRIENDLY_UNITS_NOT_EXIST, "友軍ユニットが存在しません"},
    {WTBATTLE_ALREADY_ENTERED, "すでに参戦中です"},
    {WTBATTLE_NOT_MY_TURN, "ターンが過ぎています"},
    {BATTLE_ATTACK_DISABLED, "攻撃禁止状態です"},
    {WTBATTLE_UNIT_HISTORY_CHANGED, "ユニット情報が更新されました"},
    {BATTLE_FIELD_DELETED, "合戦データの保存期間を過ぎています"},
    {BATTLE_LOCAL_TREASUREBOX_NOT_EXIST, "宝箱抽選IDが存在しない"},
    {COMMANDER_INVALID_BATTLE_LOCAL_TURN, "不正なクリアターン数がリクエストされた"},
    {PSBATTLE_MATCHING, "個人戦 マッチング中"},
    {PSBATTLE_NOT_OPEN, "個人戦 未開催"},
    {PSBATTLE_MATCHING_FAILED, "個人戦 マッチング失敗"},
    {PSBATTLE_ADVANCE_FAILED, "個人戦 ターン進行失敗"},
    {PSBATTLE_UNIT_ID_DUPLICATION, "個人戦 武将IDが重複しています"},

    {COMMANDER_MANAGEID_NOT_EXIST, "指定されたカードを持っていません。"},
    {COMMANDER_DECK_CANT_MODIFY_UNDER_BATTLE, "合戦中はデッキを変更できません。"},
    {COMMANDER_DECK_NOT_EXIST, "デッキデータが存在しません。"},
    {COMMANDER_PROTECTED, "お気に入りの武将は指定できません。"},
    {COMMANDER_INVALID_RARITY, "不正なレアリティです。"},
    {COMMANDER_INVALID_ID, "不正なカードIDです。"},
    {COMMANDER_NEED_LIMITBREAK, "合成には限界突破が必要です。"},
    {COMMANDER_LV_MAX, "レベル上限です。"},
    {COMMANDER_CANT_ADD_BASECARD, "ベースと同じカードを合成できません。"},
    {COMMANDER_ALREADY_ASSIGNED, "既にデッキに使用中です。"},
    {EXTRA_COMMANDER_CAPACITY_MAX_EXCEEDED, "追加カード所持上限数を超えています。"},
    {COMMANDER_UNUSABLE_ADDCARD, "合成できないカードがあります。"},
    {COMMANDER_LESS_CARD_LIMITBREAK, "限界突破カードが不足しています。"},
    {COMMANDER_DECK_MAIN_EMPTY, "メインデッキが設定されていません。"},
    {COMMANDER_DECK_LEADER_UNASSIGNED, "リーダー武将が設定されていません。"},
    {COMMANDER_MAX_COUNT, "武将カード所持上限数オーバーです。"},
    {COMMANDER_DECK_CANT_MODIFY_UNDER_SEARCH, "探索中のデッキは変更できません"},
    {EXTRA_DECK_CAPACITY_MAX_EXCEEDED, "デッキ上限数を超えています。"},
    {COMMANDER_LIMITBREAK_LOW_LEVEL, "限界突破の素材に指定されているカードのレベルが小さい"},
    {COMMANDER_AROUSAL_ERROR, "進化済みの武将を進化しようとした"},
    {COMMANDER_AROUSAL_ERROR_USAGI, "進化済みの覚醒丸、覚醒兎を進化しようとした"},

    {FRIENDSHIP_MAX_COUNT_EXCEEDED, "盟友数が上限です。"},
    {MAIL_NOT_FOUND, "手紙が見つかりません。"},
    {LIKE_ALREADY_SENT, "すでにいいねを送信済みです。"},
    {FRIENDSHIP_PROPOSAL_MAX_COUNT_EXCEEDED, "相手の盟友申請数を超えています。"},
    {EXTRA_FRIEND_CAPACITY_MAX_EXCEEDED, "自分の盟友申請数を超えています。"},
    {FRIEND_NOT_FOUND, "盟友が存在しません。"},
    {FRIENDSHIP_TARGET_MAX_COUNT_EXCEEDED, "相手の盟友数が上限です。"},
    {MAIL_TOO_LONG, "手紙が長すぎます。"},
    {MAIL_DESTINATION_NOT_FRIEND, "相手が盟友ではないため<br>手紙を送れませんでした。"},
    {FRIENDSHIP_STATE_PREVIOUSLY_PROPOSING, "すでに盟友申請中です。"},
    {FRIENDSHIP_STATE_PREVIOUSLY_PROPOSED, "すでに盟友申請を受けています。"},
    {FRIENDSHIP_STATE_PREVIOUSLY_ACCEPTED, "すでに盟友です。"},

    {PURCHASE_RYO_OVERFLOW, "宝玉をこれ以上購入できません。"},

    {MISSION_ALREADY_CLEARED, "クリア済みのミッションです。"},
    {MISSION_NOT_CLEARED, "ミッションをクリアしていません。"},
    {MISSION_ALREADY_POSTED_SNS, "すでに投稿済みです。"},
    {MISSION_POST_INVALID, "投稿先指定が不正です。"},
    {MISSION_NOT_EXIST, "ミッションが存在しません。"},
    {MISSION_REWARD_ALREADY_COLLECTED, "報酬をすでに受け取っています。"},
    {CHALLENG_NUM_REMAIN, "挑戦回数が残っている。"},
    {INCREASE_NUM_SHORTAGE, "挑戦回数回復回数切れ。"},
    {CHALLENG_NUM_SHORTAGE, "挑戦回数切れ"},
    {MISSION_EXPIRATION, "依頼開催期間外"},

    {MERCHANT_NOT_AVAILABLE, "貿易商が存在しません。"},
    {NOTICE_NOT_FOUND, "お知らせが存在しません。"},
    {NOTICE_ALREADY_READ, "確認済みです。"},

    {PROMOTION_CODE_NOT_FOUND, "コードが存在しません。"},
    {PROMOTION_CODE_ALREADY_USED, "コードは使用済みです。"},
    {PROMOTION_CODE_OF_SAME_CAMPAIGN, "同じキャンペーンのコードは<br>これ以上使用できません。"},
    {PROMOTION_CAMPAIGN_NOT_OPEN, "キャンペーン期間外です。"},
    {PROMOTION_CAMPAIGN_ALREADY_OPEN, "テスト用コードです。"},

    {SEARCH_DECK_USING_IN_SEARCH, "デッキは探索に使用中です。<br>[エラーコード：781]"},
    {SEARCH_DECK_USING_IN_BATTLE, "デッキは合戦に使用中です。<br>[エラーコード：782]"},
    {SEARCH_AREA_NOT_EXIST, "探索先が存在しません。<br>[エラーコード：783]"},
    {SEARCH_FINISHED, "探索は既に完了しています。<br>[エラーコード：784]"},
    {SEARCH_NOT_EXIST, "探索は行われていません。<br>[エラーコード：785]"},
    {SEARCH_AREA_NOT_CLEARED, "探索の成功履歴がありません。<br>[エラーコード：786]"},
    {SEARCH_AREA_ALREADY_POSTED_SNS, "すでに投稿済みです。<br>[エラーコード：787]"},
    {SEARCH_POST_INVALID, "投稿先指定が不正です。<br>[エラーコード：788]"},
    {SEARCH_DEPTH_MAX, "これ以上継続できません。<br>[エラーコード：789]"},
    {SEARCH_NOT_FINISHED, "まだ探索が終了していません。<br>[エラーコード：790]"},
    {SEARCH_CANT_SKIP, "探索は既に完了しています。<br>[エラーコード：792]"},
    {SEARCH_SUCCEEDED, "探索は終了しています。<br>[エラーコード：793]"},
    {SEARCH_FAILED, "探索は失敗しています。<br>[エラーコード：794]"},

    {CHECKIN_INTERVAL, "連続してチェックインできません。"},
    {CHECKIN_SNS_REWARD_FAILED, "投稿報酬を獲得できませんでした。"},

    {EXTRA_GEAR_CAPACITY_MAX_EXCEEDED, "これ以上拡張できません。"},
    {GEAR_PROTECTED, "家宝は保護されています。"},
    {GEAR_INVALID_ID, "家宝が存在しません。<br>[エラーコード：813]"},
    {GEAR_MANAGEID_NOT_EXIST, "家宝を持っていません。<br>[エラーコード：814]"},
    {GEAR_ALREADY_ASSIGNED, "既に装備中です。"},
    {GEAR_LV_MAX, "これ以上強化できません。<br>[エラーコード：816]"},
    {GEAR_COUNT_SHORTAGE, "必要な素材が不足しています。<br>[エラーコード：817]"},
    {GEAR_FAMILY_FAILED, "家宝の装備でエラーが発生しました。<br>[エラーコード：818]"},
    {GEAR_LEVEL_SHORTAGE, "限界突破に必要なレベルではない"},
    {GEAR_LIMITBREAK_TARGET_FAILED, "限界突破装備対象外"},

    {BATTLEPOINTSHOP_ITEM_NOT_EXIST, "対象が存在しません。"},
    {BATTLEPOINTSHOP_ITEM_EXPIRED, "購入期間は終了しました。"},
    {BATTLEPOINTSHOP_ITEM_BUY_LIMIT, "これ以上購入できません。"},

    {COMMON_ITEM_NOT_EXIST, "アイテムが存在していません。<br>[エラーコード：831]"},
    {COMMON_ITEM_SHORTAGE, "アイテムが不足しています。<br>[エラーコード：832]"},
    {COMMON_ITEM_AVAILABLE, "アイテムの有効期限が切れています。<br>[エラーコード：833]"},

    {ABILITY_MAX_COUNT, "追加能力枠不足"},
    {ABILITY_NOT_EXIST, "追加能力が設定されていない"},
    {ABILITY_GRANT_EXIST, "未確定データがある"},
};

}  // namespace

// Gives the text with its "<br>" marks still in it; callers that need real line breaks use
// ToMessageString. Two rows do not reach the dialogs of the request queue through here: Judge in
// GameServer.cpp asks for no text on SUCCESS, and for MAINTENANCE it shows the message that came
// with the reply. Changing those rows therefore does not change what the queue shows.
std::string getString(eResult result) {
    // Reads the rows from the top, so the table needs no sorting and its rows can stay grouped by
    // subject. The cost of the search hardly counts, since the queue asks for a text at most once
    // per reply.
    for (const auto& [code, message] : kMessages) {
        // The table holds views of literals. The caller gets a string of its own, which it can
        // extend, as ToRetryQuestion does with its result.
        if (code == result) return std::string(message);
    }
    // From here on the code has no row, and its number is the only thing that tells it apart from
    // others. As a plain int it is printed in digits.
    const int number = static_cast<int>(result);
    // Comes after the table, so a listed fault that is later given a row shows that row's text
    // without being taken off the list.
    if (Contains(kTechnicalFaults, result)) {
        // The first line is the same as that of ERROR, but the second names the code instead of
        // asking the player to check the connection. A listed code with the value 205 would read
        // "通信エラーが発生しました。" and below it "[エラーコード：205]".
        return fmt::format("通信エラーが発生しました。<br>[エラーコード：{}]", number);
    }
    // For a code in neither list, such as one that the enum gains before a text is written here. A
    // value of 999 would leave a bare "999" on the second line. The absent label shows, in a
    // player's report, that the code is unknown to both lists and not one of the technical faults.
    return fmt::format("通信エラーが発生しました。<br>{}", number);
}

// The wording for a dialog. The text of ERROR comes out as two lines, "通信エラーが発生しました。" and
// "通信状況をご確認ください。"; one without a mark, like that of RYO_SHORTAGE, keeps its single line.
std::string ToMessageString(eResult result) {
    // Works on the finished text of getString, so the marks in its two numbered texts are replaced
    // along with those from the table. A text that is put together elsewhere and does not pass
    // through here keeps its marks.
    return Text::Replace(getString(result), "<br>", "\n");
}

// Words the confirm dialog that JudgeFailure asks for when a request with eRetry::DialogCancel
// fails and the reply brings no message. The question must suit both answers: after a yes the
// queue sends the same request again, and after a no it hands the failed reply to the request's
// callback and moves on.
std::string ToRetryQuestion(eResult result) {
    // The break here is a real newline because ToMessageString has already replaced the marks; a
    // "<br>" added at this point would stay in the text. For ERROR the dialog has three lines, the
    // two of its message and then the question.
    return ToMessageString(result) + "\nリトライしますか？";
}

std::string ToDebugString(GameServer::eResult) {
    return {};
}

}  // namespace tw::eResultExtension
