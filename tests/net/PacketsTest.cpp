/*
 * Checks what requests put on the wire and how answers are read back into records. A typical test
 * scripts the loopback server's answer, sets the hooks or the level cache the request draws on,
 * sends it, steps frames until it has ended, and then compares the received form fields and the
 * parsed record. The hooks and the cache must be set before the request is made, since its fields
 * are built from them. The last tests work without the server, on stored JSON, text cutting and
 * store codes.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "NetTestBase.h"
#include "engine/OutsideText.h"
#include "net/NetRequestLanguage.h"
#include "net/NetRequestLevelCompleteLog.h"
#include "net/NetRequestLevelStartLog.h"
#include "net/NetRequestLoadGameTable.h"
#include "net/NetRequestSaveGameData.h"
#include "net/NetRequestSaveMapData.h"
#include "net/NetRequestUserCSReward.h"
#include "net/PackageDataUserCSRewardData.h"
#include "net/PacketDataLanguageData.h"
#include "net/ResPacketCheckTableVersion.h"
#include "net/WebCommand.h"

using Fields = std::map<std::string, std::string>;

namespace {

// The request fields beyond the common body.
Fields OwnFields(const nettest::Received& r) {
  Fields f = r.FieldMap();
  // With the shared fields gone a test can compare the whole map, so an unexpected extra field
  // fails it just as a missing one does.
  for (const char* common : {"device", "device_id", "userversion", "access_token", "order", "zip"}) f.erase(common);
  return f;
}

}  // namespace

using PacketsTest = NetTest;

TEST_F(PacketsTest, TableAnswerReadsEveryTableByFieldName) {
  // The rows also hold what the reader must tolerate: a field no record knows, a null text, and a
  // whole number where the record has a float.
  const std::string answer = R"({
    "m_spec_coin_price": [{"coin": 500, "lid": 2, "mark": 1, "price": 4.99, "rate": 10, "view": 1,
                           "secret_sale_add": 0, "coin_shop_add": 50, "unknown_field": "skipped"}],
    "m_spec_game": [{"gid": 3, "game_mode": 1, "move_count": 22, "collect_data": "1:N1:10", "ab_test": "a"}],
    "m_spec_game_map": [{"gid": 3, "mid": 1, "board_data": "N0,N0"}],
    "m_spec_option": [{"option_id": "MAX_LEVEL", "option_value": "120"}],
    "m_spec_event": [{"id": 9, "event_name": "halloween", "event_type": 1, "start_month": 10, "start_day": 20,
                      "end_month": 11, "end_day": 2, "open_yn": "y", "description": null, "updated_at": "x"}],
    "m_spec_event_reward": [{"id": 4, "event_type": 1, "table_type": 2, "item_index": 7, "item_amount": 3, "prob": 25}]
  })";
  server.Script("/game_data", {200, answer});
  Answer<ResPacketLoadGameTable> got;
  NetRequestLoadGameTable::Request(got.Handler(), "coin_price,game,game_map,option,event,event_reward");
  // A negative result ends the test here, before the request and the record are looked at.
  ASSERT_GE(nettest::StepFramesUntil([&] { return got.called; }), 0);
  // The caller passes only the table list; the patch field is added by the request itself.
  EXPECT_EQ(OwnFields(server.RequestsTo("/game_data").at(0)),
            (Fields{{"data_info", "coin_price,game,game_map,option,event,event_reward"}, {"patch", "0"}}));

  ASSERT_TRUE(got.record.has_value());
  const ResPacketLoadGameTable& r = *got.record;
  const PacketDataSpecCoin& coin = r.m_spec_coin_price->at(0);
  EXPECT_EQ(coin.coin, 500);
  EXPECT_FLOAT_EQ(coin.price, 4.99f);
  EXPECT_FLOAT_EQ(coin.rate, 10.0f);
  EXPECT_EQ(coin.coin_shop_add, 50);
  EXPECT_EQ(r.m_spec_game->at(0).move_count, 22);
  EXPECT_EQ(r.m_spec_game->at(0).collect_data, "1:N1:10");
  EXPECT_EQ(r.m_spec_game_map->at(0).board_data, "N0,N0");
  EXPECT_EQ(r.m_spec_option->at(0).option_value, "120");
  const PacketDataSpecEvent& event = r.m_spec_event->at(0);
  EXPECT_EQ(event.event_type, 1);
  EXPECT_EQ(event.open_yn, "y");
  // A null in the answer reads as an empty text rather than failing the whole record.
  EXPECT_EQ(event.description, "");
  EXPECT_EQ(r.m_spec_event_reward->at(0).prob, 25);
}

TEST_F(PacketsTest, LevelStartLogSendsTheLevelAndNotesPayAndCoins) {
  NetCommonData::hooks.playingLevel = [] { return NetCommonData::PlayingLevel{41, 27}; };
  NetCommonData::hooks.coin = [] { return 1250; };
  NetCommonData::hooks.isPayUser = [] { return true; };
  server.Script("/game_start", {200, R"({"m_PLAY":{"result":"success","game_key":9001}})"});
  Answer<ResPacketLevelStartLog> got;
  NetRequestLevelStartLog::RequestLevelStart(got.Handler());
  // Checked before any frame is stepped: the request call itself notes these two, without waiting
  // for the answer.
  EXPECT_TRUE(CurrentLevelCache::HadPaidBefore);
  EXPECT_EQ(CurrentLevelCache::InitialCoin, 1250);
  ASSERT_GE(nettest::StepFramesUntil([&] { return got.called; }), 0);
  // The 41 and 27 come from the playingLevel hook, the 1250 from the coin hook.
  EXPECT_EQ(OwnFields(server.RequestsTo("/game_start").at(0)),
            (Fields{{"gid", "41"}, {"initial_move_count", "27"}, {"initial_coin", "1250"}}));
  ASSERT_TRUE(got.record && got.record->m_PLAY);
  EXPECT_EQ(got.record->m_PLAY->game_key, 9001);
}

TEST_F(PacketsTest, LevelEndLogNeedsAGameKeyAndSendsTheLevelRecord) {
  NetCommonData::hooks.playingLevel = [] { return NetCommonData::PlayingLevel{41, 0}; };
  // The reset leaves no game key behind, so the call below must not start a transfer.
  CurrentLevelCache::Reset(false);
  NetRequestLevelCompleteLog::RequestLevelComplete(1);
  EXPECT_EQ(platform::HttpClient::ActiveCount(), 0);  // no "game_start" answer came: nothing to report

  server.Script("/game_end", {200, "{}"});
  // With a key in the cache the same call now sends, and the values set here must turn up in its
  // fields.
  CurrentLevelCache::GameKey = 9001;
  CurrentLevelCache::HadShopOpened = true;
  CurrentLevelCache::CoinMoveCount = 1;
  CurrentLevelCache::ADMoveCount = 2;
  // The stack goes out with its top first, so pushing 3 and then 5 is sent as [5,3].
  CurrentLevelCache::IAPProductStack = {3, 5};
  CurrentLevelCache::CoinItemStack = {};
  CurrentLevelCache::UsedBoosterCounts = {1, 0, 1, 0, 0, 2, 0, 4};
  // The hook ignores its flag and gives the same figures for a cleared and a lost level: goals
  // left 0 and 3, 6 moves left, 2 stars, 19 moves used.
  NetCommonData::hooks.levelEndFigures = [](bool) { return NetCommonData::LevelEndFigures{{0, 3}, 6, 2, 19}; };
  NetRequestLevelCompleteLog::RequestLevelComplete(1);
  NetRequestLevelCompleteLog::RequestLevelComplete(0);
  SettleAfter(2);
  const auto sent = server.RequestsTo("/game_end");
  ASSERT_EQ(sent.size(), 2u);
  Fields cleared{{"gid", "41"},
                 {"game_key", "9001"},
                 {"level_cleared", "1"},
                 {"shop_entered", "1"},
                 {"purchase_move_coin", "1"},
                 {"purchase_move_ad", "2"},
                 {"iap_product_list", "[5,3]"},
                 {"coin_product_list", "[]"},
                 {"used_booster_list", "[1,0,1,0,0,2,0,4]"},
                 {"left_goal_list", "[0,3]"},
                 {"left_move_count", "6"},
                 {"star_count", "2"},
                 {"used_move", "19"}};
  // A lost level differs in two fields only. The hook still says 2 stars, so the 0 has to come
  // from the request code.
  Fields lost = cleared;
  lost["level_cleared"] = "0";
  lost["star_count"] = "0";
  // The two ran side by side; tell them apart by the flag.
  const bool firstIsCleared = sent[0].Field("level_cleared") == "1";
  EXPECT_EQ(OwnFields(sent[firstIsCleared ? 0 : 1]), cleared);
  EXPECT_EQ(OwnFields(sent[firstIsCleared ? 1 : 0]), lost);
}

TEST_F(PacketsTest, SmallRequestsCarryTheirFields) {
  for (const char* path : {"/read_user_notice", "/save_map", "/m_json_lang.php"}) server.Script(path, {200, "{}"});
  NetRequestUserCSReward::RequestRewarded(42);
  // A null handler is allowed here and on the next request; the answer then has nobody to go to.
  NetRequestSaveMapData::RequestClearAllMap(std::make_shared<ReqPacketClearAllMapData>(17), nullptr);
  NetRequestLanguage::Request("KO", nullptr);
  SettleAfter(3);
  EXPECT_EQ(OwnFields(server.RequestsTo("/read_user_notice").at(0)), (Fields{{"nid", "42"}}));
  // Only the 17 is given by the caller; the other three fields are filled in by the request's own
  // code.
  EXPECT_EQ(OwnFields(server.RequestsTo("/save_map").at(0)),
            (Fields{{"ab_test", "a"}, {"del", "1"}, {"gid", "17"}, {"mid", "999999"}}));
  // This value travels in the address's query, not in the form, so it is compared apart from the
  // fields above.
  EXPECT_EQ(server.RequestsTo("/save_map").at(0).query, (Fields{{"is_mobile", "m"}}));
  EXPECT_EQ(OwnFields(server.RequestsTo("/m_json_lang.php").at(0)), (Fields{{"lang", "KO"}}));
}

TEST_F(PacketsTest, NullTextsAreLeftOutOfTheFormAndEmptyOnesSent) {
  server.Script("/save_game", {200, R"({"mid":"3"})"});
  auto req = std::make_shared<ReqPacketSaveGameData>();
  req->gid = 5;
  req->collect_data = "";
  // map_mode and type stay nothing.
  Answer<ResPacketSaveGameData> got;
  // Pushed by hand, because the test needs a request object with some of its texts left unset.
  NetworkManager::Instance()->PushWebCommand(
      WebCommand<ResPacketSaveGameData>::MakeFormForMapTool("save_game", req, got.Handler()));
  ASSERT_GE(nettest::StepFramesUntil([&] { return got.called; }), 0);
  const Fields own = OwnFields(server.RequestsTo("/save_game").at(0));
  // The count tells a field sent empty from one not sent at all, which the value alone could not.
  EXPECT_EQ(own.count("collect_data"), 1u);
  EXPECT_EQ(own.at("collect_data"), "");
  EXPECT_EQ(own.count("map_mode"), 0u);
  EXPECT_EQ(own.count("type"), 0u);
  // Numbers have no unset state here: one never assigned is still sent, as 0.
  EXPECT_EQ(own.at("star_point_1"), "0");
  EXPECT_EQ(got.record->mid, "3");
}

TEST_F(PacketsTest, StoredVersionListReadsBackAsWritten) {
  ResPacketCheckTableVersion list;
  list.crypt_fail = 1;
  list.m_DATA_VERSION = std::vector<PacketDataTableVersion>{{1, "game", 12}, {2, "option", 3}};
  nlohmann::json j = nlohmann::json::object();
  list.WriteJson(j);
  ResPacketCheckTableVersion back;
  // Going through dump and parse makes the list pass through real text, as a stored one would,
  // instead of handing over the same JSON object.
  back.ReadJson(nlohmann::json::parse(j.dump()));
  EXPECT_EQ(back.crypt_fail, 1);
  EXPECT_EQ(back.m_DATA_VERSION, list.m_DATA_VERSION);
  EXPECT_EQ(j["originalJson"], "");
}

// A text the server sends for a view is cut to what a view is given, never
// inside a character.
TEST(ServerTextsTest, LongTextsAreCutAtACharacter) {
  // In the plain run of accents characters start at even bytes; with the "x" in front they start
  // at odd ones. Whether the limit is even or odd, it falls inside a character in one of the two
  // texts.
  std::string accents;
  for (int i = 0; i < 5000; ++i) accents += "\xC3\xA9";  // two bytes each
  const std::string plain(1 << 20, 'a');
  for (const std::string& text : {accents, "x" + accents, plain}) {
    PackageDataUserCSRewardData notice;
    notice.ReadJson(nlohmann::json{{"nid", 1}, {"message", text}});
    PacketDataLanguageData language;
    language.ReadJson(nlohmann::json{{"lang_key", "K"}, {"lang_value", text}});
    for (const std::string* cut : {&notice.message, &language.lang_value}) {
      EXPECT_LE(cut->size(), engine::kMaxViewTextBytes);
      // The longest character here has two bytes, so stepping back to a character's start costs
      // one byte at most.
      EXPECT_GE(cut->size(), engine::kMaxViewTextBytes - 1);
      EXPECT_EQ(*cut, text.substr(0, cut->size()));
      // In UTF-8 a byte inside a character has 10 as its top bits: 0xA9 masked with 0xC0 gives
      // 0x80 and would fail, while 0xC3 gives 0xC0 and passes.
      EXPECT_NE(static_cast<unsigned char>(text[cut->size()]) & 0xC0, 0x80);  // the next byte starts a character
    }
  }
}

TEST(NetCommonDataTest, StoreCodes) {
  // The 99 is no named store; such a value must still give a code, the same one as Unknown.
  const std::map<StoreMarket, std::string> codes{
      {StoreMarket::Unknown, "android"},  {StoreMarket::GooglePlay, "android"}, {StoreMarket::AppStore, "ios"},
      {StoreMarket::AmazonStore, "amazon"}, {StoreMarket::OneStore, "onestore"}, {StoreMarket::Canvas, "f"},
      {static_cast<StoreMarket>(99), "android"}};
  for (const auto& [market, code] : codes) EXPECT_EQ(NetCommonData::GetStoreMarket(market), code);
}
