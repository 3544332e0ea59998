/*
 * Runs game-server commands end to end: a request goes through NetworkManager to a scripted local
 * server, frames are stepped until its callback has run or the manager stops connecting, and the
 * test then checks what the server received, which record came back and what was logged. A reply
 * is scripted before the command that asks for it is pushed, and answers arrive only while frames
 * are stepped, so a check that a callback was not called means something only after frames have
 * gone by. The tests share the fixture's server, the reachability monitor, the NetworkManager
 * singleton and the NetCommonData hooks, and several change these midway.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "NetTestBase.h"
#include "net/NetRequestLoadGameData.h"
#include "net/NetRequestLoadGameTable.h"
#include "net/NetRequestLoadUserData.h"
#include "net/NetRequestResume.h"
#include "net/NetRequestSaveUserData.h"
#include "net/NetRequestUserCSReward.h"
#include "net/ResPacketCheckTableVersion.h"
#include "engine/Time.h"
#include "net/WebCommand.h"
#include "platform/HttpRequest.h"
#include "support/LogCatcher.h"
#include "support/ErrorLog.h"

using platform::ReachabilityStatus;
using Fields = std::map<std::string, std::string>;

namespace {

// Two rows, with "game" at version 12 first. Tests rely on the row count and on that first row,
// and the log test looks for the key "table_version" as a sign that answer text leaked, so keep
// all three when editing this.
const std::string kVersionAnswer =
    R"({"crypt_fail":0,"m_DATA_VERSION":[{"seq":1,"table_name":"game","table_version":12},)"
    R"({"seq":2,"table_name":"option","table_version":3}]})";

}  // namespace

using TransportTest = NetTest;

// The body is expected to be the six common fields plus data_info and patch. The version is
// derived before the request is made, because userversion (200015 for "2.0.15") is read from that
// derived state.
TEST_F(TransportTest, VersionRequestSendsExactlyTheCommonFieldsAndItsOwn) {
  GlobalSetting::ConfigData.AppVersion = "2.0.15";
  ASSERT_TRUE(GlobalSetting::ConfigData.DeriveFromAppVersion());
  server.Script("/game_data", {200, kVersionAnswer});
  Answer<ResPacketCheckTableVersion> got;
  NetRequestLoadGameTable::RequestCheckTableVersion(got.Handler());
  // The request raises IsConnecting itself, before any frame has run.
  EXPECT_TRUE(NetworkManager::Instance()->IsConnecting);
  ASSERT_GE(nettest::StepFramesUntil([&] { return got.called; }), 0);

  const auto sent = server.RequestsTo("/game_data");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].method, "POST");
  EXPECT_EQ(sent[0].Header("content-type"), "application/x-www-form-urlencoded");
  // An Expect: 100-continue header would have the client hold its body back until the server sends
  // an interim answer, which costs a round trip or a wait.
  EXPECT_FALSE(sent[0].Header("expect").has_value());
  // No social login: an empty access_token; signed_key is null and so not sent.
  EXPECT_EQ(sent[0].FieldMap(), (Fields{{"device", "android"},
                                        {"device_id", "device-0001"},
                                        {"userversion", "200015"},
                                        {"access_token", ""},
                                        {"order", "0"},
                                        {"zip", "0"},
                                        {"data_info", ""},
                                        {"patch", "1"}}));
  // FieldMap is a map, so a field sent twice would collapse into one entry there. The raw count
  // catches such a duplicate.
  EXPECT_EQ(sent[0].fields.size(), 8u);

  ASSERT_TRUE(got.record.has_value());
  ASSERT_TRUE(got.record->m_DATA_VERSION.has_value());
  ASSERT_EQ(got.record->m_DATA_VERSION->size(), 2u);
  EXPECT_EQ((*got.record->m_DATA_VERSION)[0].table_name, "game");
  EXPECT_EQ((*got.record->m_DATA_VERSION)[0].table_version, 12);
  // originalJson has to be the received text character for character, not the record written out
  // again.
  EXPECT_EQ(got.record->originalJson, kVersionAnswer);
  EXPECT_TRUE(NetworkManager::Instance()->IsConnecting);  // a success leaves it as it was
}

// The longest field decides the encoding of the whole form: one value of 257 characters moves
// patch and device_id into the multipart body too. Both sides of the limit are tried, since an
// off-by-one would show only there.
TEST_F(TransportTest, FieldUpTo256CharactersGoesUrlEncodedLongerGoesMultipart) {
  server.Script("/game_data", {200, "{}"});
  // Each request is awaited before the next is made, so sent[0] below is surely the 256-character
  // one.
  for (size_t length : {256u, 257u}) {
    Answer<ResPacketLoadGameTable> got;
    NetRequestLoadGameTable::Request(got.Handler(), std::string(length, 'g'));
    ASSERT_GE(nettest::StepFramesUntil([&] { return got.called; }), 0) << length;
  }
  const auto sent = server.RequestsTo("/game_data");
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_FALSE(sent[0].multipart);
  EXPECT_TRUE(sent[1].multipart);
  // Only the start is compared, because a multipart content type goes on with a boundary that
  // differs between requests.
  EXPECT_TRUE(sent[1].Header("content-type").value_or("").starts_with("multipart/form-data"));
  EXPECT_FALSE(sent[1].Header("expect").has_value());
  EXPECT_EQ(sent[0].Field("data_info"), std::string(256, 'g'));
  EXPECT_EQ(sent[1].Field("data_info"), std::string(257, 'g'));
  EXPECT_EQ(sent[1].Field("patch"), "0");
  EXPECT_EQ(sent[1].Field("device_id"), "device-0001");
}

// A command pushed while offline is dropped, and its push also cancels whatever was already
// waiting. Neither kind hears anything through its callback, not even an empty answer.
TEST_F(TransportTest, OfflinePushSendsNothingAndCancelsTheCommandsWaiting) {
  // The 0.3 s delay keeps this answer outstanding while the offline push happens.
  server.Script("/game_data", {200, kVersionAnswer, "application/json", 0.3});
  server.Script("/get_user_notice", {200, "{}"});
  Answer<ResPacketCheckTableVersion> waiting;
  NetRequestLoadGameTable::RequestCheckTableVersion(waiting.Handler());
  // Waiting for the server to see the request makes sure that a real transfer is under way, and
  // not merely a command in a queue.
  ASSERT_GE(nettest::StepFramesUntil([&] { return server.RequestCount() == 1; }), 0);

  monitor.Set(ReachabilityStatus::Offline);
  Answer<ResPacketUserCSReward> dropped;
  NetRequestUserCSReward::Request(dropped.Handler());
  EXPECT_FALSE(NetworkManager::Instance()->IsConnecting);
  EXPECT_EQ(platform::HttpClient::ActiveCount(), 0);  // the waiting transfer went with its wait

  // Going online again must not revive or resend either command, so frames are stepped on before
  // the callbacks and the server's list are checked.
  monitor.Set(ReachabilityStatus::NetVerified);
  nettest::StepNetFrames(40);
  EXPECT_FALSE(waiting.called);
  EXPECT_FALSE(dropped.called);
  EXPECT_TRUE(server.RequestsTo("/get_user_notice").empty());
}

// Only Offline blocks a push. Uncertain states still send, so a failed or unfinished reachability
// check does not cut the player off from a server that may well answer.
TEST_F(TransportTest, EveryStatusButOfflineLetsCommandsThrough) {
  server.Script("/resume", {200, "{}"});
  for (ReachabilityStatus s :
       {ReachabilityStatus::PendingVerification, ReachabilityStatus::Error, ReachabilityStatus::Mismatch}) {
    monitor.Set(s);
    NetRequestResume::Request();
  }
  SettleAfter(3);
  ASSERT_EQ(server.RequestsTo("/resume").size(), 3u);
  EXPECT_EQ(server.RequestsTo("/resume")[0].fields.size(), 6u);  // the common body only
}

// An unreadable answer still calls the callback, but with no record. This differs from a failed
// transfer or a cancelled command, where the callback stays silent.
TEST_F(TransportTest, UnreadableAnswersReachTheCallbackAsNothing) {
  struct Case {
    int status;
    std::string body;
  };
  // The cases cover an error status, an empty body, JSON whose top level is not an object, and
  // fields of the wrong kind. The last one is 2^32: cut down to 32 bits it would become 0, which
  // is what crypt_fail holds in a good answer, so it has to be rejected and not wrapped.
  const std::vector<Case> cases{
      {500, "<html>internal error</html>"},      {200, ""},
      {200, "[1,2,3]"},                          {200, "null"},
      {200, R"({"m_DATA_VERSION":"game"})"},     {200, R"({"crypt_fail":1.5})"},
      {200, R"({"m_DATA_VERSION":[{"table_version":"12"}]})"},
      {200, R"({"crypt_fail":4294967296})"},
  };
  for (const Case& c : cases) {
    server.Script("/game_data", {c.status, c.body});
    Answer<ResPacketCheckTableVersion> got;
    NetRequestLoadGameTable::RequestCheckTableVersion(got.Handler());
    // The wait itself proves half of the rule: it ends well only if the callback ran for this
    // body.
    ASSERT_GE(nettest::StepFramesUntil([&] { return got.called; }), 0) << c.body;
    EXPECT_FALSE(got.record.has_value()) << c.body;
  }
}

// An empty object is a readable answer, unlike the empty body or the null in the test above.
// Numbers fall back to 0 and the tables stay absent, so a caller has to test each table before
// using it.
TEST_F(TransportTest, EmptyObjectGivesEveryFieldItsInitialValue) {
  server.Script("/game_data", {200, "{}"});
  Answer<ResPacketLoadGameTable> got;
  NetRequestLoadGameTable::Request(got.Handler(), "game");
  ASSERT_GE(nettest::StepFramesUntil([&] { return got.called; }), 0);
  ASSERT_TRUE(got.record.has_value());
  const ResPacketLoadGameTable& r = *got.record;
  EXPECT_EQ(r.crypt_fail, 0);
  EXPECT_EQ(r.network_result, 0);
  EXPECT_EQ(r.order, 0);
  EXPECT_EQ(r.originalJson, "{}");
  // The chain is false only when every one of these optionals is empty, so one table wrongly
  // present fails the check.
  EXPECT_FALSE(r.m_spec_coin_price || r.m_spec_game || r.m_spec_game_map || r.m_spec_option || r.m_spec_event ||
               r.m_spec_event_reward);
}

// This request judges the payload before it calls back. The callback runs for the result
// "success", or for any result when crypt_fail is above zero; otherwise the answer is swallowed.
TEST_F(TransportTest, RefusedNoticeAnswerReachesNoCallbackUnlessCryptFailIsPositive) {
  struct Case {
    std::string body;
    bool called;
  };
  // The last case differs from a good answer in two ways, a negative crypt_fail and a capital S.
  // Neither may open the way to the callback: the sign matters, and the result is matched with its
  // case.
  const std::vector<Case> cases{
      {R"({"m_USER_NOTICE":{"result":"success","user_notice":[]}})", true},
      {R"({"m_USER_NOTICE":{"result":"fail"}})", false},
      {R"({"crypt_fail":1,"m_USER_NOTICE":{"result":"fail"}})", true},
      {R"({"m_USER_NOTICE":{"error":0}})", false},  // no result is no success
      {R"({"crypt_fail":0})", false},               // no payload counts as refused
      {R"({"crypt_fail":-1,"m_USER_NOTICE":{"result":"Success"}})", false},
  };
  // The server keeps the requests of earlier cases, so the total to settle for grows by one each
  // round.
  size_t sent = 0;
  for (const Case& c : cases) {
    server.Script("/get_user_notice", {200, c.body});
    Answer<ResPacketUserCSReward> got;
    NetRequestUserCSReward::Request(got.Handler());
    // A refused answer never sets got.called, so waiting on that flag would run out. Settling also
    // has to come before the end of the round, as the handler writes into got, which dies there.
    SettleAfter(++sent);
    EXPECT_EQ(got.called, c.called) << c.body;
  }
}

// One command timing out takes the others with it. Only the first gets a short limit; the second
// keeps the default of ten seconds, so when it ends this early it was cancelled and did not time
// out by itself.
TEST_F(TransportTest, TimeOutCancelsEveryWaitingCommandWithoutCallbacks) {
  server.Script("/stall", {200, "{}", "application/json", 30});
  server.Script("/slow", {200, "{}", "application/json", 30});
  Answer<ResPacketBase> stalled;
  Answer<ResPacketBase> other;
  nettest::LogCatcher log;
  auto first = WebCommand<ResPacketBase>::MakeForm("stall", std::make_shared<ReqPacketBase>(), stalled.Handler());
  first->TimeOut = 0.2f;
  auto second = WebCommand<ResPacketBase>::MakeForm("slow", std::make_shared<ReqPacketBase>(), other.Handler());
  NetworkManager* manager = NetworkManager::Instance();
  // These commands are pushed directly and not through a request class, so the flag is raised by
  // hand. Without that the wait below would be over before its first frame.
  manager->IsConnecting = true;
  manager->PushWebCommand(std::move(first));
  manager->PushWebCommand(std::move(second));
  ASSERT_GE(nettest::StepFramesUntil([&] { return !manager->IsConnecting; }, 200), 0);
  EXPECT_EQ(platform::HttpClient::ActiveCount(), 0);  // the other wait ended with its transfer
  // A few more frames give a wrongly kept callback the chance to show itself.
  nettest::StepNetFrames(5);
  EXPECT_FALSE(stalled.called);
  EXPECT_FALSE(other.called);
  EXPECT_TRUE(log.Contains("net stall: TimedOut"));
}

// TimeOut bounds connecting and a stall of the answer, not the whole request:
// a table that takes longer but keeps coming arrives.
TEST_F(TransportTest, SlowAnswerThatKeepsComingArrivesOneThatStopsFails) {
  // Eight pieces have seven gaps of 0.1 s. No single gap reaches the 0.3 s time-out, although
  // together they last more than twice as long.
  nettest::Reply steady{200, kVersionAnswer, "application/octet-stream"};
  steady.pieces = 8;
  steady.pieceGapSeconds = 0.1;  // ~0.7 s in all, more than the time-out below
  // The copy sends the same text in two pieces, so half of it arrives and then nothing for 30 s.
  // Some data having come must not save the command.
  nettest::Reply stops = steady;
  stops.pieces = 2;
  stops.pieceGapSeconds = 30;
  server.Script("/steady", steady);
  server.Script("/stops", stops);
  struct Case {
    const char* path;
    double totalCap;
    bool arrives;
  };
  // The third case repeats the steady reply under a total cap of 0.35 s, about half of the time it
  // needs. It shows that steady progress holds off the stall limit but not the cap.
  for (const Case& c : {Case{"steady", NetworkManager::kTotalTimeCap, true}, Case{"stops", NetworkManager::kTotalTimeCap, false},
                        Case{"steady", 0.35, false}}) {
    NetworkManager* manager = NetworkManager::Instance();
    // The cap lives on the shared manager, so it is set afresh for each case and does not carry
    // over from the one before.
    manager->totalTimeCap = c.totalCap;
    Answer<ResPacketCheckTableVersion> got;
    auto command = WebCommand<ResPacketCheckTableVersion>::MakeForm(c.path, std::make_shared<ReqPacketBase>(), got.Handler());
    command->TimeOut = 0.3f;
    manager->IsConnecting = true;
    manager->PushWebCommand(std::move(command));
    // The wait needs both conditions: success calls back and leaves IsConnecting raised, while
    // failure lowers it and calls nobody.
    ASSERT_GE(nettest::StepFramesUntil([&] { return got.called || !manager->IsConnecting; }, 400), 0) << c.path;
    EXPECT_EQ(got.called, c.arrives) << c.path << " cap " << c.totalCap;
    if (c.arrives) {
      ASSERT_TRUE(got.record && got.record->m_DATA_VERSION);
      EXPECT_EQ(got.record->m_DATA_VERSION->size(), 2u);
    }
  }
}

// An answer past the caps, as sent or once gunzipped, takes the failure path
// while the frames go on; none is read into a record.
TEST_F(TransportTest, HugeAnswersAndGzipBombsFailWhileFramesGoOn) {
  // The text is well-formed JSON and is too long only because of its padding, so nothing but its
  // size can be the reason for refusing it.
  const std::string huge =
      R"({"crypt_fail":0,"pad":")" + std::string(platform::HttpRequest::kMaxResponseBytes + 1024, 'x') + "\"}";
  server.Script("/huge", {200, huge, "application/octet-stream"});
  server.Script("/bomb", {200, huge, "application/json", 0, true});  // Content-Encoding: gzip
  server.Script("/zipped", {200, nettest::Gzip(huge), "application/octet-stream"});  // zip 1: gzip bytes as the body
  struct Case {
    const char* path;
    bool zip;
    const char* log;
    bool calledWithNothing;  // an unreadable answer; otherwise the transport fails
  };
  // The first two fail inside the transfer, the one by its bytes as sent and the other by the
  // client's decoding, so there is no callback. The third arrives whole as a small gzip body and
  // grows past the limit only when the command unpacks it, so it counts as unreadable and calls
  // back with nothing.
  for (const Case& c : {Case{"huge", false, "net huge: Error (answer over 16 MB)", false},
                        Case{"bomb", false, "net bomb: Error (decoded answer over 16 MB)", false},
                        Case{"zipped", true, "net zipped: unreadable answer: \"gunzipped answer over 16 MB\"", true}}) {
    nettest::LogCatcher log;
    auto req = std::make_shared<ReqPacketBase>();
    req->zip = c.zip ? 1 : 0;
    Answer<ResPacketBase> got;
    NetworkManager* manager = NetworkManager::Instance();
    manager->IsConnecting = true;
    // If receiving or unpacking blocked the frame, the whole answer would be over within a single
    // step. A difference above 1 shows that stepping carried on meanwhile.
    const int64_t framesBefore = engine::Time::FrameCount();
    manager->PushWebCommand(WebCommand<ResPacketBase>::MakeForm(c.path, req, got.Handler()));
    ASSERT_GE(nettest::StepFramesUntil([&] { return got.called || !manager->IsConnecting; }, 2000), 0) << c.path;
    EXPECT_GT(engine::Time::FrameCount() - framesBefore, 1) << c.path;  // frames went on while it came
    EXPECT_EQ(got.called, c.calledWithNothing) << c.path;
    EXPECT_FALSE(got.record.has_value()) << c.path;
    EXPECT_TRUE(log.Contains(c.log)) << c.path;
    // Lets the manager come to rest while got and log still exist, since both end with this round.
    SettleAfter(0);
  }
}

// Callbacks keep the order the answers came in, though they are read off the frame.
TEST_F(TransportTest, CallbacksComeInTheOrderTheAnswersCame) {
  // With delays of 0.4, 0 and 0.2 s the answers come as soon, middle, late. That is neither the
  // push order (late, soon, middle) nor its reverse, so the test cannot pass by accident.
  server.Script("/late", {200, "{}", "application/json", 0.4});
  server.Script("/soon", {200, "{}"});
  server.Script("/middle", {200, "{}", "application/json", 0.2});
  std::vector<std::string> order;
  NetworkManager* manager = NetworkManager::Instance();
  // The path is a string of its own and is captured by value, because the loop variable is gone
  // long before the callback runs.
  for (const std::string path : {"late", "soon", "middle"})
    manager->PushWebCommand(WebCommand<ResPacketBase>::MakeForm(
        path, std::make_shared<ReqPacketBase>(), [&order, path](const std::optional<ResPacketBase>&) { order.push_back(path); }));
  ASSERT_GE(nettest::StepFramesUntil([&] { return order.size() == 3; }), 0);
  EXPECT_EQ(order, (std::vector<std::string>{"soon", "middle", "late"}));
}

// A cancel-all also ends a command whose answer came and is still being read.
TEST_F(TransportTest, CancelAllDropsAnAnswerStillBeingRead) {
  server.Script("/game_data", {200, kVersionAnswer});
  nettest::LogCatcher log;
  Answer<ResPacketCheckTableVersion> got;
  NetRequestLoadGameTable::RequestCheckTableVersion(got.Handler());
  // The Finished line marks the end of the transfer, while the reading of the answer still goes
  // on. This is the narrow moment the test needs, and the next line proves that it was hit and the
  // callback has not run yet.
  ASSERT_GE(nettest::StepFramesUntil([&] { return log.Contains("net game_data: Finished"); }), 0);
  ASSERT_FALSE(got.called);
  monitor.Set(ReachabilityStatus::Offline);
  // Pushed only to set off the cancel-all. It is dropped itself, so the server has seen a single
  // request in total, which is the count settled for below.
  NetRequestResume::Request();
  monitor.Set(ReachabilityStatus::NetVerified);
  SettleAfter(1);
  EXPECT_FALSE(got.called);
}

// The factory leaves the time-out alone, so a command that sets none gets the shared default, in
// seconds.
TEST_F(TransportTest, EveryCommandTimesOutAfterTheDefault) {
  auto command = WebCommand<ResPacketBase>::MakeForm("resume", std::make_shared<ReqPacketBase>(), nullptr);
  EXPECT_FLOAT_EQ(command->TimeOut, 10.0f);
  EXPECT_FLOAT_EQ(WebCommandBase::DefaultTimeout, 10.0f);
}

// Keys are handed out by the factories in the order of the calls, so the order of the lines below
// matters. A command constructed directly keeps -1 and takes no number, which is why the first
// factory call still gets 1.
TEST_F(TransportTest, CommandsAreNumberedFromOneAndAddressedByTheirFactory) {
  const std::string base = server.BaseUrl();
  EXPECT_EQ(WebCommand<ResPacketBase>().CommandKey, -1);
  auto form = WebCommand<ResPacketBase>::MakeForm("game_start", std::make_shared<ReqPacketBase>(), nullptr);
  auto json = WebCommand<ResPacketBase>::MakeCommand("canvas/save", std::make_shared<ReqPacketBase>(), nullptr);
  auto editor = WebCommand<ResPacketBase>::MakeFormForMapTool("load_game", std::make_shared<ReqPacketBase>(), nullptr);
  auto zipped = std::make_shared<ReqPacketBase>();
  // Asking for a zipped answer in the request is what turns on unpacking in the command. The plain
  // form above, with zip untouched, expects it off.
  zipped->zip = 1;
  auto compressed = WebCommand<ResPacketBase>::MakeForm("game_data", zipped, nullptr, true);
  EXPECT_EQ(form->CommandKey, 1);
  EXPECT_EQ(json->CommandKey, 2);
  EXPECT_EQ(editor->CommandKey, 3);
  EXPECT_EQ(form->URL, base + "game_start");
  EXPECT_FALSE(form->requestBodyJson);
  EXPECT_FALSE(form->IsRetComressed);
  EXPECT_EQ(json->URL, base + "canvas/save");
  EXPECT_TRUE(json->requestBodyJson);
  // The map tool factory adds the query to the address itself; callers pass only the path.
  EXPECT_EQ(editor->URL, base + "load_game?is_mobile=m");
  EXPECT_EQ(compressed->URL, base + "game_data");  // the editor address is the same setting
  EXPECT_TRUE(compressed->IsRetComressed);
  EXPECT_EQ(form->AES128Key, "");
  EXPECT_EQ(NetworkManager::Instance()->URL, base);
  EXPECT_EQ(NetworkManager::Instance()->MapToolURL, base);
}

// The mobile marker travels in the query while gid and ab_test go in the form body. The server
// reports the two apart, so a field that moved from one to the other would be noticed.
TEST_F(TransportTest, EditorCommandGoesWithTheMobileQuery) {
  server.Script("/load_game", {200, R"({"game":[{"gid":7,"move_count":25,"ab_test":"a"}]})"});
  Answer<ResPacketLoadGameData> got;
  NetRequestLoadGameData::Request(7, got.Handler());
  ASSERT_GE(nettest::StepFramesUntil([&] { return got.called; }), 0);
  const auto sent = server.RequestsTo("/load_game").at(0);
  EXPECT_EQ(sent.query, (Fields{{"is_mobile", "m"}}));
  EXPECT_EQ(sent.Field("ab_test"), "a");
  EXPECT_EQ(sent.Field("gid"), "7");
  ASSERT_TRUE(got.record && got.record->game);
  EXPECT_EQ(got.record->game->at(0).move_count, 25);
}

// The record is nested under user_data, beside the common fields. A null signed_key is written out
// as null here, whereas a form leaves it out.
TEST_F(TransportTest, JsonCommandPostsTheRecordAsItsBody) {
  server.Script("/canvas/save", {200, R"({"crypt_fail":0})"});
  // The save takes the profile from this hook at request time, so the hook has to be in place
  // before the request is made.
  NetCommonData::hooks.userDataRecord = [] {
    FacebookUserData copy;
    copy.gid = 12;
    copy.coin = 340;
    return copy;
  };
  Answer<ResPacketBase> got;
  NetRequestSaveUserData::Request(got.Handler());
  ASSERT_GE(nettest::StepFramesUntil([&] { return got.called; }), 0);
  const auto sent = server.RequestsTo("/canvas/save").at(0);
  EXPECT_EQ(sent.Header("content-type"), "application/json");
  // The length has to be counted in bytes of the body as sent; a wrong value would make the server
  // cut the JSON short or wait for more.
  EXPECT_EQ(sent.Header("content-length"), std::to_string(sent.body.size()));
  EXPECT_FALSE(sent.Header("expect").has_value());
  const auto body = nlohmann::json::parse(sent.body);
  EXPECT_EQ(body["user_data"]["gid"], 12);
  EXPECT_EQ(body["user_data"]["coin"], 340);
  EXPECT_EQ(body["device_id"], "device-0001");
  EXPECT_TRUE(body["signed_key"].is_null());
  EXPECT_TRUE(got.record.has_value());
}

// The profile copy goes up field by field and comes back down into the same record.
TEST_F(TransportTest, ProfileCopyRoundTripsByFieldName) {
  // The position of a name sets its value: booster_10 is nineteenth and gets 19 * 11 = 209. All
  // values differ, so two swapped fields cannot cancel out. A field added to the record has to be
  // added here as well, or the comparison with the upload fails.
  const std::vector<std::string> names = {
      "gid", "coin", "all_clear_level", "first_play", "pay_count", "pay_total", "pay_double_shop",
      "step_package_index", "count_fail_streak", "booster_1", "booster_2", "booster_3", "booster_4", "booster_5",
      "booster_6", "booster_7", "booster_8", "booster_9", "booster_10", "last_login_datetime", "last_daily_bonus"};
  nlohmann::json expected = nlohmann::json::object();
  for (size_t i = 0; i < names.size(); ++i) expected[names[i]] = static_cast<int32_t>(i + 1) * 11;
  // etc_1 is a string that happens to hold JSON. It must travel as a string and not be unfolded
  // into a nested object.
  expected["etc_1"] = R"({"BuyBoosterV2Hammer":1})";
  FacebookUserData copy;
  copy.ReadJson(expected);
  ASSERT_EQ(copy.booster_10, 19 * 11);
  // Captured by value, so the hook does not depend on this test's local variable.
  NetCommonData::hooks.userDataRecord = [copy] { return copy; };

  server.Script("/canvas/save", {200, R"({"crypt_fail":0})"});
  Answer<ResPacketBase> saved;
  NetRequestSaveUserData::Request(saved.Handler());
  ASSERT_GE(nettest::StepFramesUntil([&] { return saved.called; }), 0);
  const nlohmann::json up = nlohmann::json::parse(server.RequestsTo("/canvas/save").at(0).body)["user_data"];
  // Comparing whole objects also catches a field that is missing or one too many, which checks by
  // name would miss.
  EXPECT_EQ(up, expected);

  // What was uploaded is served back unchanged, so the load has to understand exactly what the
  // save wrote.
  server.Script("/canvas/load", {200, nlohmann::json{{"f_USER_DATA", up}}.dump()});
  Answer<ResPacketLoadUserData> loaded;
  NetRequestLoadUserData::Request(loaded.Handler());
  ASSERT_GE(nettest::StepFramesUntil([&] { return loaded.called; }), 0);
  ASSERT_TRUE(loaded.record && loaded.record->f_USER_DATA);
  EXPECT_EQ(*loaded.record->f_USER_DATA, copy);

  // Fields the server leaves out keep their start values; a field of the wrong
  // kind makes the whole answer unreadable.
  FacebookUserData partial;
  partial.gid = 7;
  partial.etc_1 = "{}";
  struct Case {
    const char* answer;
    std::optional<FacebookUserData> record;
  };
  // In the second case gid is a string. It is not converted, and the good part of the answer is
  // not kept either: the expected result is no record at all.
  for (const Case& c : {Case{R"({"f_USER_DATA":{"gid":7,"etc_1":"{}"}})", partial},
                        Case{R"({"f_USER_DATA":{"gid":"7"}})", std::nullopt}}) {
    server.Script("/canvas/load", {200, c.answer});
    Answer<ResPacketLoadUserData> got;
    NetRequestLoadUserData::Request(got.Handler());
    ASSERT_GE(nettest::StepFramesUntil([&] { return got.called; }), 0);
    EXPECT_EQ(got.record ? got.record->f_USER_DATA : std::nullopt, c.record) << c.answer;
  }
}

TEST_F(TransportTest, GzipAnswersAreReadBothWays) {
  // Content-Encoding: the client decodes it for any command.
  server.Script("/game_data", {200, kVersionAnswer, "application/json", 0, true});
  // Nothing in this request asks for zip, so unpacking here depends on the Content-Encoding header
  // alone.
  Answer<ResPacketCheckTableVersion> encoded;
  NetRequestLoadGameTable::RequestCheckTableVersion(encoded.Handler());
  ASSERT_GE(nettest::StepFramesUntil([&] { return encoded.called; }), 0);
  ASSERT_TRUE(encoded.record && encoded.record->m_DATA_VERSION);
  EXPECT_EQ(encoded.record->m_DATA_VERSION->size(), 2u);

  // zip 1: the body itself is gzip bytes, gunzipped by the command; bytes
  // that are not gzip read as nothing.
  for (const std::string& body : {nettest::Gzip(kVersionAnswer), std::string("not gzip at all")}) {
    server.Script("/zipped", {200, body, "application/octet-stream"});
    auto req = std::make_shared<ReqPacketBase>();
    // With zip set the reply carries no encoding header, so the client passes the bytes on
    // untouched and the command has to unpack them.
    req->zip = 1;
    Answer<ResPacketCheckTableVersion> got;
    NetworkManager::Instance()->PushWebCommand(
        WebCommand<ResPacketCheckTableVersion>::MakeForm("zipped", req, got.Handler()));
    ASSERT_GE(nettest::StepFramesUntil([&] { return got.called; }), 0);
    EXPECT_EQ(got.record.has_value(), body != "not gzip at all");
    if (got.record) {
      // originalJson is the text after unpacking, not the gzip bytes that came in.
      EXPECT_EQ(got.record->originalJson, kVersionAnswer);
    }
  }
}

// A callback can be tied to an owner. When the owner is destroyed before the answer comes, the
// request still runs to its end, but the callback is skipped, since it could reach into a dead
// object.
TEST_F(TransportTest, CallbackOfADestroyedOwnerIsNotCalled) {
  server.Script("/get_user_notice", {200, R"({"m_USER_NOTICE":{"result":"success"}})", "application/json", 0.1});
  engine::GameObject* popup = engine::GameObject::Create("popup");
  bool popupCalled = false;
  bool freeCalled = false;
  NetRequestUserCSReward::Request({popup, [&](const std::optional<ResPacketUserCSReward>&) { popupCalled = true; }});
  // The request without an owner goes out second and serves as the signal that answers are coming
  // in.
  NetRequestUserCSReward::Request([&](const std::optional<ResPacketUserCSReward>&) { freeCalled = true; });
  // Destroyed after the request was made and with the reply held back for 0.1 s, so the owner
  // disappears while its answer is outstanding.
  engine::GameObject::Destroy(popup);
  ASSERT_GE(nettest::StepFramesUntil([&] { return freeCalled; }), 0);
  // The free callback says nothing about the popup's own answer, so both requests are settled
  // before the check.
  SettleAfter(2);
  EXPECT_FALSE(popupCalled);
}

// The refusal is logged inside the request call, before any frame has run. The command then ends
// like a failed transfer: IsConnecting falls within a few frames and the callback stays silent.
TEST_F(TransportTest, PlainHttpToAnotherHostIsRefusedAndTakesTheFailurePath) {
  UseServerAddress("http://game.example/");
  nettest::LogCatcher log;
  tests::ExpectErrorLog refused("game-server address refused");
  Answer<ResPacketCheckTableVersion> got;
  NetRequestLoadGameTable::RequestCheckTableVersion(got.Handler());
  EXPECT_TRUE(log.Contains("game-server address refused"));
  ASSERT_GE(nettest::StepFramesUntil([] { return !NetworkManager::Instance()->IsConnecting; }, 20), 0);
  nettest::StepNetFrames(2);
  EXPECT_FALSE(got.called);
  EXPECT_TRUE(log.Contains("net game_data: Error (refused: plain http to game.example"));
}

// A reader's message may quote the answer (here a number too large for any
// type, 100,000 digits long): the log line gets it escaped and cut.
TEST_F(TransportTest, AnUnreadableAnswersReasonReachesTheLogCut) {
  server.Script("/game_data", {200, "{\"crypt_fail\": 1" + std::string(100000, '7') + "e999999}"});
  nettest::LogCatcher log;
  Answer<ResPacketCheckTableVersion> got;
  NetRequestLoadGameTable::RequestCheckTableVersion(got.Handler());
  ASSERT_GE(nettest::StepFramesUntil([&] { return got.called; }), 0);
  EXPECT_FALSE(got.record.has_value());
  // The assertion on the next lines has to come before line is used, because the end iterator must
  // not be dereferenced.
  const auto line = std::find_if(log.lines.begin(), log.lines.end(),
                                 [](const std::string& l) { return l.find("unreadable answer") != std::string::npos; });
  ASSERT_NE(line, log.lines.end()) << ::testing::PrintToString(log.lines);
  // The answer is over 100,000 characters long, yet the line must stay under 400. The checks after
  // it make sure that the cutting spares the actual reason.
  EXPECT_LT(line->size(), 400u) << line->substr(0, 400);
  EXPECT_NE(line->find("number overflow"), std::string::npos) << *line;
  EXPECT_NE(line->find(" bytes)"), std::string::npos) << *line;
}

// The access token, the device id, the requested tables and the answer's text must stay out of the
// log, while the path and the final state have to be in it.
TEST_F(TransportTest, LogNamesThePathAndStateButNoFieldTokenOrAnswer) {
  const std::string token = "EAAtokenSECRET123";
  NetCommonData::hooks.accessToken = [&] { return std::optional<std::string>(token); };
  server.Script("/game_data", {200, kVersionAnswer});
  nettest::LogCatcher log;
  Answer<ResPacketLoadGameTable> got;
  NetRequestLoadGameTable::Request(got.Handler(), "game,game_map");
  ASSERT_GE(nettest::StepFramesUntil([&] { return got.called; }), 0);
  // Shows that the token really went out with this request; otherwise its absence from the log
  // would prove nothing.
  EXPECT_EQ(server.RequestsTo("/game_data").at(0).Field("access_token"), token);
  EXPECT_TRUE(log.Contains("net game_data: Finished"));
  for (const std::string& secret : {token, std::string("device-0001"), std::string("game,game_map"),
                                    std::string("table_version")})
    EXPECT_FALSE(log.Contains(secret)) << secret;
}

// GetText bypasses the commands: it takes a full address and hands back plain text. Unlike a
// command it also answers when it is refused, with nothing, so a caller can count on hearing back
// here. Collecting the answers in a vector makes a second call visible.
TEST_F(NetTest, PlainTextDownloadsAnswerOnceWithTheTextOrNothing) {
  server.Script("/json/", {200, "{\"countryCode\":\"KR\"}"});
  std::vector<std::optional<std::string>> answers;
  NetworkManager::GetText(server.BaseUrl() + "json/?fields=49155&key=k", [&](std::optional<std::string> a) { answers.push_back(a); });
  ASSERT_GE(nettest::StepFramesUntil([&] { return !answers.empty(); }), 0);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0], std::optional<std::string>("{\"countryCode\":\"KR\"}"));
  EXPECT_EQ(server.RequestsTo("/json/").at(0).query.at("fields"), "49155");

  answers.clear();
  NetworkManager::GetText("http://example.invalid/json/", [&](std::optional<std::string> a) { answers.push_back(a); });
  ASSERT_GE(nettest::StepFramesUntil([&] { return !answers.empty(); }), 0);
  EXPECT_EQ(answers.at(0), std::nullopt);  // refused: plain http to a host that is not loopback
}

// A command that ends without its callback tells its drop notice once, at
// the end of the frame: dropped offline, cancelled with a failed one, timed
// out or refused. One that is answered, or unreadable, does not.
TEST_F(TransportTest, ACommandEndingWithoutItsCallbackTellsItsDropNoticeOnce) {
  // The callback and the drop notice are kept side by side, as a command should end in one or the
  // other. The notice is counted and not just flagged, so that a repeated one shows.
  struct Sent {
    Answer<ResPacketBase> answer;
    int dropped = 0;
  };
  // Both handlers keep a reference to sent, so each Sent has to outlive its command. That is why
  // they are declared together outside the steps below.
  const auto push = [](Sent& sent, const std::string& path, float timeOut = WebCommandBase::DefaultTimeout) {
    auto command = WebCommand<ResPacketBase>::MakeForm(path, std::make_shared<ReqPacketBase>(), sent.answer.Handler());
    command->TimeOut = timeOut;
    command->OnDropped = [&sent] { ++sent.dropped; };
    NetworkManager::Instance()->PushWebCommand(std::move(command));
  };
  server.Script("/answered", {200, "{}"});
  server.Script("/unreadable", {200, "not json"});
  server.Script("/stall", {200, "{}", "application/json", 30});
  server.Script("/slow", {200, "{}", "application/json", 30});
  server.Script("/get_user_notice", {200, R"({"m_USER_NOTICE":{"result":"fail"}})"});

  Sent answered, unreadable, stalled, cancelled, refused, offline;
  push(answered, "answered");
  push(unreadable, "unreadable");
  SettleAfter(2);
  EXPECT_TRUE(answered.answer.called);
  EXPECT_TRUE(unreadable.answer.called);
  // The counters only go up, so a sum of zero means that both are zero.
  EXPECT_EQ(answered.dropped + unreadable.dropped, 0);

  // The first command runs into its 0.2 s limit and takes the second down with it, well before
  // that one's own default of ten seconds. Both notices have to be out by the end of the same
  // frame, since the wait stops at the first.
  push(stalled, "stall", 0.2f);
  push(cancelled, "slow");
  ASSERT_GE(nettest::StepFramesUntil([&] { return stalled.dropped > 0; }, 200), 0);
  EXPECT_EQ(cancelled.dropped, 1);

  // Built by hand because the refusal rule belongs to the notice record. The push helper makes
  // commands for the base record, which would accept this answer.
  auto notice = WebCommand<ResPacketUserCSReward>::MakeForm("get_user_notice", std::make_shared<ReqPacketBase>(),
                                                            [&refused](const std::optional<ResPacketUserCSReward>&) {
                                                              refused.answer.called = true;
                                                            });
  notice->OnDropped = [&refused] { ++refused.dropped; };
  NetworkManager::Instance()->PushWebCommand(std::move(notice));
  ASSERT_GE(nettest::StepFramesUntil([&] { return refused.dropped > 0; }, 200), 0);
  EXPECT_FALSE(refused.answer.called);

  monitor.Set(ReachabilityStatus::Offline);
  // The path has a good reply scripted, so being offline is the only thing that can stop this
  // command.
  push(offline, "answered");
  EXPECT_EQ(offline.dropped, 0) << "told at the end of the frame, not inside the push";
  engine::Engine::Step();
  EXPECT_EQ(offline.dropped, 1);

  // More frames pass so that a second notice or a late callback would be caught by the loop below.
  nettest::StepNetFrames(20);
  for (const Sent* sent : {&stalled, &cancelled, &refused, &offline}) {
    EXPECT_EQ(sent->dropped, 1);
    EXPECT_FALSE(sent->answer.called);
  }
}
