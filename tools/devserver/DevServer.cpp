/*
 * Requests reach Handle on the HTTP library's worker threads, pass the method check and, for
 * editor commands, the key check, and only then have their form fields parsed and handed to the
 * DevStore. A helper that dislikes its input throws Refused, and Handle turns that, or another
 * standard exception, into the JSON body and the status. Construction opens the store, then the
 * key file, then sets up the routes; no port is taken until Bind, which Run and Start call
 * themselves. Stop works together with the listening_ and stopping_ flags so that a stop during
 * startup is not lost.
 */
#include "DevServer.h"

#include <fcntl.h>
#include <httplib.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "engine/FileIo.h"
#include "net/EditorKey.h"

namespace devserver {

namespace {

using Json = nlohmann::ordered_json;
using Fields = std::multimap<std::string, std::string>;

// A request the server turns down: the status, and the text for the body.
struct Refused : std::runtime_error {
  Refused(int code, const std::string& why) : std::runtime_error(why), status(code) {}
  int status;
};

// A del of 1 is accepted only together with this mid, and the same number goes back as the
// answer's mid.
constexpr int kClearAllMid = 999999;

// The ordered JSON type keeps insertion order, so "result" and "error" come before the members a
// command adds afterwards.
Json Success() { return Json{{"result", "success"}, {"error", 0}}; }

// "error" repeats the HTTP status, so it is nonzero for each refusal and 0 on success.
Json Refusal(int status, const std::string& why) {
  return Json{{"result", "fail"}, {"error", status}, {"message", why}};
}

// What a refusal may quote of a field: enough to find it, never a whole body.
std::string Shown(std::string_view text) {
  constexpr size_t kShown = 40;
  // Dumping as a JSON string adds the quotes and escapes control characters, so the quote stays on
  // one line. A text of 45 bytes shows its first 40, then "..." after the closing quote.
  std::string shown = Json(std::string(text.substr(0, kShown))).dump();
  if (text.size() > kShown) shown += "...";
  return shown;
}

// The form fields of the body, URL-encoded or multipart; the address's
// query is not among them.
Fields FormFields(const httplib::Request& req) {
  Fields fields;
  if (req.is_multipart_form_data()) {
    for (const auto& [name, part] : req.files) fields.emplace(name, part.content);
  } else {
    httplib::detail::parse_query_text(req.body, fields);
  }
  return fields;
}

// A field sent empty gives an empty text, not nullopt. OptionalIntField depends on the difference:
// "gid=" is refused as no number, while a request without gid asks for all levels.
std::optional<std::string> Field(const Fields& fields, const std::string& name) {
  const auto it = fields.find(name);
  if (it == fields.end()) return std::nullopt;
  return it->second;
}

int32_t ParseInt(const std::string& name, const std::string& text) {
  int32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [at, ec] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character it cannot use, so "12x" is caught by comparing the
  // end. "2147483648" is caught by the error code, and a leading space or plus sign is refused as
  // well.
  if (text.empty() || ec != std::errc() || at != end)
    throw Refused(400, "field " + name + ": " + Shown(text) + " is not a whole number of 32 bits");
  return value;
}

int32_t IntField(const Fields& fields, const std::string& name) {
  const std::optional<std::string> text = Field(fields, name);
  if (!text) throw Refused(400, "field " + name + " is missing");
  return ParseInt(name, *text);
}

std::optional<int32_t> OptionalIntField(const Fields& fields, const std::string& name) {
  const std::optional<std::string> text = Field(fields, name);
  if (!text) return std::nullopt;
  return ParseInt(name, *text);
}

// Missing and empty are the same for a text, unlike for the numbers, where IntField refuses both.
std::string TextField(const Fields& fields, const std::string& name) { return Field(fields, name).value_or(""); }

// The table names of a table request's list: a double-quoted text of names
// joined by ",".
std::vector<std::string> TableList(std::string text) {
  // The quotes go wherever they stand, so "game, ,option" in quotes gives the two names game and
  // option; the blank piece is skipped below.
  std::erase(text, '"');
  std::vector<std::string> names;
  std::istringstream in(text);
  for (std::string name; std::getline(in, name, ',');) {
    const size_t first = name.find_first_not_of(' ');
    if (first == std::string::npos) continue;
    // For " game " the first letter is at 1 and the last at 4, so the length is 4 - 1 + 1 = 4.
    names.push_back(name.substr(first, name.find_last_not_of(' ') - first + 1));
  }
  return names;
}

// Patch 1 asks for the version list and ignores data_info; patch 0 asks for the rows of the tables
// named there.
Json TableAnswer(DevStore& store, const Fields& fields) {
  const int32_t patch = IntField(fields, "patch");
  if (patch == 1) {
    Json answer = Success();
    answer["m_DATA_VERSION"] = store.Versions();
    return answer;
  }
  if (patch != 0) throw Refused(400, "field patch: " + std::to_string(patch) + " is neither 0 nor 1");
  Json answer = Success();
  // A name the store does not serve is passed over and does not refuse the request, so the other
  // tables still arrive.
  for (const std::string& name : TableList(TextField(fields, "data_info"))) {
    // "item" has no member in the answer.
    if (std::optional<Json> rows = store.TableRows(name)) {
      answer["m_spec_" + name] = std::move(*rows);
    }
  }
  return answer;
}

// A missing number refuses the request, a missing text becomes empty, and a missing ab_test
// becomes "a". The arrival_time is not read here; DevStore::SaveLevel fills it in.
PacketGameLevelData LevelRowOf(const Fields& fields) {
  PacketGameLevelData row;
  row.ab_test = Field(fields, "ab_test").value_or("a");
  row.gid = IntField(fields, "gid");
  row.game_mode = IntField(fields, "game_mode");
  row.move_count = IntField(fields, "move_count");
  row.map_count = IntField(fields, "map_count");
  row.res_level = IntField(fields, "res_level");
  row.res_star = IntField(fields, "res_star");
  row.star_point_1 = IntField(fields, "star_point_1");
  row.star_point_2 = IntField(fields, "star_point_2");
  row.star_point_3 = IntField(fields, "star_point_3");
  row.collect_data = TextField(fields, "collect_data");
  row.map_mode = TextField(fields, "map_mode");
  return row;
}

// The mid must be sent even for a new sub-board: 0 asks DevStore::SaveMap to choose the next
// number.
PacketGameMapData MapRowOf(const Fields& fields) {
  PacketGameMapData row;
  row.gid = IntField(fields, "gid");
  row.mid = IntField(fields, "mid");
  row.road = TextField(fields, "road");
  row.drop_block_prob = TextField(fields, "drop_block_prob");
  row.moving = TextField(fields, "moving");
  row.rotation = TextField(fields, "rotation");
  row.board_data = TextField(fields, "board_data");
  row.drop = TextField(fields, "drop");
  row.map_param = TextField(fields, "map_param");
  return row;
}

// The store returns a fault in the data as text and throws for database trouble. This turns the
// first into a 400, while the second reaches Handle's 500.
void Refuse(const std::optional<std::string>& fault) {
  if (fault) throw Refused(400, *fault);
}

std::string RandomKey() {
  unsigned char bytes[32];
  size_t got = 0;
  // getrandom may return fewer bytes than asked for, so the loop goes on from where the last call
  // ended.
  while (got < sizeof bytes) {
    const ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
    if (n < 0) throw std::runtime_error("no random bytes for the editor key");
    got += static_cast<size_t>(n);
  }
  static const char* const kHex = "0123456789abcdef";
  std::string key;
  for (unsigned char b : bytes) {
    // High half first: the byte 0xA7 becomes "a7", and the 32 bytes make a key of 64 characters.
    key += kHex[b >> 4];
    key += kHex[b & 15];
  }
  return key;
}

}  // namespace

std::string LoadOrMakeKey(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  if (!std::filesystem::exists(path)) {
    // Written whole under another name, then linked in place: a kill
    // midway leaves no key file, and of two first starts the first wins.
    const std::filesystem::path temporary = path.string() + ".new";
    // O_TRUNC clears what a killed start may have left under the temporary name.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) throw std::runtime_error("cannot write the editor key file " + path.string());
    const std::string line = RandomKey() + "\n";
    // The mode given to open counts only for a file it creates, so fchmod sets it on a leftover
    // file too. The fsync comes before the link, so the final name does not appear before its
    // content is on disk.
    const bool written = ::fchmod(fd, 0600) == 0 &&
                         ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size()) &&
                         ::fsync(fd) == 0;
    ::close(fd);
    // Unlike rename, link fails when the name exists, so a key that another process put there
    // first is not replaced.
    const bool linked = written && ::link(temporary.c_str(), path.c_str()) == 0;
    // Saved at once, because the remove below may change errno.
    const int linkError = errno;
    std::filesystem::remove(temporary, ec);
    // EEXIST means another start won the race; that is no error, and the winner's key is read
    // below.
    if (!linked && (!written || linkError != EEXIST))
      throw std::runtime_error("cannot write the editor key file " + path.string());
  }
  // A new key is read back from the file as well, so both ways in use the key as the file holds
  // it.
  const std::string key = EditorKey::FromFileText(engine::FileIo::ReadWhole(path).value_or(""));
  if (key.empty()) throw std::runtime_error("the editor key file " + path.string() + " holds no key");
  return key;
}

std::optional<int> PortOf(const std::string& url) {
  const size_t scheme = url.find("://");
  if (scheme == std::string::npos) return std::nullopt;
  const size_t start = scheme + 3;
  // Without a slash find gives npos, and the huge count makes substr run to the end of the text.
  const std::string authority = url.substr(start, url.find('/', start) - start);
  const size_t colon = authority.rfind(':');
  const size_t bracket = authority.rfind(']');
  if (colon == std::string::npos || (bracket != std::string::npos && colon < bracket))
    return url.compare(0, scheme, "https") == 0 ? 443 : 80;
  const std::string digits = authority.substr(colon + 1);
  int port = 0;
  const auto [at, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
  // A colon promises a port, so "host:", "host:0", "host:80a" and "host:70000" give nothing
  // instead of falling back to the scheme's port.
  if (digits.empty() || ec != std::errc() || at != digits.data() + digits.size() || port < 1 || port > 65535)
    return std::nullopt;
  return port;
}

std::filesystem::path DevServer::KeyPath(const std::filesystem::path& dataFolder) {
  return dataFolder / EditorKey::kFileName;
}

// Members are initialized in the order the class declares them, so options_ is filled before the
// store and the key read their paths from it. The parameter has been moved from, so the body uses
// options_ as well.
DevServer::DevServer(Options options)
    : options_(std::move(options)),
      store_(std::make_unique<DevStore>(options_.dataFolder, options_.seedFolder)),
      key_(LoadOrMakeKey(KeyPath(options_.dataFolder))),
      server_(std::make_unique<httplib::Server>()) {
  // One request a connection: a stop then never waits for an idle one.
  server_->set_keep_alive_max_count(1);
  server_->set_payload_max_length(options_.maxBodyBytes);
  auto handler = [this](const httplib::Request& req, httplib::Response& res) { Handle(req, res); };
  server_->Post(".*", handler);
  // GET is routed to Handle too, so that it is answered with the JSON 405 there.
  server_->Get(".*", handler);
  // Answers the server library makes itself (a body too large, a bad
  // request line) get a refusal body too.
  const size_t maxBody = options_.maxBodyBytes;
  server_->set_error_handler([maxBody](const httplib::Request&, httplib::Response& res) {
    // The library calls this for error statuses set by Handle too; those already have their body
    // and must keep it.
    if (!res.body.empty()) return;
    const std::string why = res.status == 413 ? "the request is larger than " + std::to_string(maxBody) + " bytes"
                                              : "HTTP " + std::to_string(res.status);
    res.set_content(Refusal(res.status, why).dump(), "application/json");
  });
  if (options_.log) {
    server_->set_logger([log = options_.log](const httplib::Request& req, const httplib::Response& res) {
      log(req.method + " " + req.path + " " + std::to_string(res.status));
    });
  }
}

DevServer::~DevServer() { Stop(); }

void DevServer::Bind() {
  // Makes a second call harmless, so Run and Start can call Bind whether or not the caller did.
  if (port_ > 0) return;
  if (options_.port == 0) {
    port_ = server_->bind_to_any_port("127.0.0.1");
  } else if (server_->bind_to_port("127.0.0.1", options_.port)) {
    port_ = options_.port;
  }
  // A failed bind_to_any_port gives a negative number. Going back to 0 marks the server as
  // unbound, so Bind may be tried again.
  if (port_ <= 0) {
    port_ = 0;
    throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(options_.port) + " (in use?)");
  }
}

void DevServer::Run() {
  Bind();
  // Set before stopping_ is read, while Stop sets stopping_ before it reads listening_. So either
  // this call sees the stop and does not listen, or Stop sees it listening and waits for the
  // accept loop.
  listening_ = true;
  if (!stopping_) server_->listen_after_bind();
  listening_ = false;
}

void DevServer::Start() {
  Bind();
  // Set before the thread exists, so a Stop right after Start waits for the accept loop to come
  // up.
  listening_ = true;
  thread_ = std::thread([this] {
    server_->listen_after_bind();
    listening_ = false;
  });
}

void DevServer::Stop() {
  stopping_ = true;
  // A stop before the accept loop runs would be lost.
  while (listening_ && !server_->is_running()) std::this_thread::yield();
  server_->stop();
  // After Run there is no thread to join. The check also lets the destructor call Stop a second
  // time.
  if (thread_.joinable()) thread_.join();
}

std::string DevServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

// Calls may overlap on several threads: the store locks itself, gameKeys_ is atomic, and key_ does
// not change after construction.
void DevServer::Handle(const httplib::Request& req, httplib::Response& res) {
  Json answer;
  try {
    const std::string& path = req.path;
    const bool editor = path == "/load_game" || path == "/load_map" || path == "/save_game" || path == "/save_map";
    if (req.method != "POST") throw Refused(405, "commands are posted");
    // Checked before the body is parsed, so a request without the key learns nothing about its
    // fields.
    if (editor && !EditorKey::Matches(req.get_header_value(EditorKey::kHeader), key_))
      throw Refused(403, "the editor key is missing or wrong");
    const Fields fields = FormFields(req);
    if (path == "/load_game") {
      answer = Success();
      answer["game"] = store_->Levels(OptionalIntField(fields, "gid"));
    } else if (path == "/load_map") {
      answer = Success();
      answer["map"] = store_->Maps(OptionalIntField(fields, "gid"));
    } else if (path == "/save_game") {
      const std::string type = TextField(fields, "type");
      if (type != "IN" && type != "UP") throw Refused(400, "field type: " + Shown(type) + " is neither IN nor UP");
      const PacketGameLevelData row = LevelRowOf(fields);
      // IN must create the level and UP must find it. A fault leaves through Refuse, so the
      // success answer below is built only after the commit.
      Refuse(store_->SaveLevel(row, type == "IN"));
      answer = Success();
      answer["gid"] = row.gid;
    } else if (path == "/save_map") {
      const int32_t del = OptionalIntField(fields, "del").value_or(0);
      int32_t mid = 0;
      if (del == 1) {
        mid = IntField(fields, "mid");
        // The mid is checked before anything is deleted, so del 1 with the number of a single
        // sub-board is refused and does not clear the level.
        if (mid != kClearAllMid)
          throw Refused(400, "del 1 deletes every sub-board of a level, with mid " + std::to_string(kClearAllMid));
        Refuse(store_->ClearMaps(IntField(fields, "gid")));
      } else if (del == 0) {
        // SaveMap writes the number it stored under into mid, which tells the editor what a
        // request with mid 0 became.
        Refuse(store_->SaveMap(MapRowOf(fields), mid));
      } else {
        throw Refused(400, "field del: " + std::to_string(del) + " is neither 0 nor 1");
      }
      answer = Success();
      answer["mid"] = std::to_string(mid);
    } else if (path == "/game_data") {
      answer = TableAnswer(*store_, fields);
    } else if (path == "/game_start") {
      answer = Success();
      answer["m_PLAY"] = Success();
      // The atomic increment gives simultaneous starts different keys; they count from 1 again
      // when the server restarts.
      answer["m_PLAY"]["game_key"] = ++gameKeys_;
    } else if (path == "/get_user_notice") {
      answer = Success();
      answer["m_USER_NOTICE"] = Success();
      answer["m_USER_NOTICE"]["user_notice"] = Json::array();
    } else if (path == "/resume" || path == "/game_end" || path == "/read_user_notice") {
      answer = Success();
    } else {
      throw Refused(404, "no command " + Shown(path));
    }
    res.status = 200;
  } catch (const Refused& e) {
    res.status = e.status;
    // Replaces the whole answer, so members added before the throw do not reach the client.
    answer = Refusal(e.status, e.what());
  } catch (const std::exception& e) {
    // Database errors and other failures that are not the request's fault end here.
    res.status = 500;
    answer = Refusal(500, e.what());
  }
  res.set_content(answer.dump(), "application/json");
}

}  // namespace devserver
