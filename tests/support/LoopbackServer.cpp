/*
 * An HTTP server on the local machine that records what clients send and answers from replies
 * scripted by path. The accept loop runs on one thread, while a watchdog thread stops the server
 * when its lifetime runs out. Handle logs each request, then copies its scripted reply under the
 * mutex and sends it with the lock released. That mutex also guards the stopping flag, which ends
 * delayed and piecewise answers early so that shutdown need not wait them out.
 */
#include "support/LoopbackServer.h"

#include <httplib.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace nettest {

namespace {

std::string Lower(std::string s) {
  // The cast matters because tolower is undefined for negative char values other than EOF.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Turns "a%2Bb+c" into "a+b c". A percent sign without two hex digits after it stays as it is, so
// "5%" comes out unchanged.
std::string FormDecode(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '+') {
      out.push_back(' ');
    } else if (s[i] == '%' && i + 2 < s.size() && HexValue(s[i + 1]) >= 0 && HexValue(s[i + 2]) >= 0) {
      out.push_back(static_cast<char>(HexValue(s[i + 1]) * 16 + HexValue(s[i + 2])));
      i += 2;
    } else {
      out.push_back(s[i]);
    }
  }
  return out;
}

std::vector<std::pair<std::string, std::string>> ParseUrlEncoded(const std::string& body) {
  std::vector<std::pair<std::string, std::string>> fields;
  size_t start = 0;
  // The bound includes body.size(), so "a=1&" yields a=1 and then a field with empty name and
  // value. An empty body yields no fields.
  while (start <= body.size() && !body.empty()) {
    size_t end = body.find('&', start);
    if (end == std::string::npos) end = body.size();
    const std::string pair = body.substr(start, end - start);
    const size_t eq = pair.find('=');
    if (eq == std::string::npos)
      fields.emplace_back(FormDecode(pair), "");
    else
      fields.emplace_back(FormDecode(pair.substr(0, eq)), FormDecode(pair.substr(eq + 1)));
    start = end + 1;
  }
  return fields;
}

}  // namespace

std::optional<std::string> Received::Header(const std::string& lowerName) const {
  auto it = headers.find(lowerName);
  if (it == headers.end()) return std::nullopt;
  return it->second;
}

std::optional<std::string> Received::Field(const std::string& name) const {
  for (const auto& [n, v] : fields)
    if (n == name) return v;
  return std::nullopt;
}

std::map<std::string, std::string> Received::FieldMap() const {
  // Inserting a range keeps the first value of a repeated name, in line with Field.
  return std::map<std::string, std::string>(fields.begin(), fields.end());
}

// Adding 16 to the window bits makes zlib write a gzip header and trailer in place of its own.
std::string Gzip(const std::string& text) { return Deflate(text, 16 + MAX_WBITS); }

std::string Deflate(const std::string& text, int windowBits) {
  z_stream z{};
  if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("deflateInit2");
  // Room for the whole result, because deflate is called once with Z_FINISH and anything short of
  // Z_STREAM_END throws.
  std::string out(deflateBound(&z, static_cast<uLong>(text.size())) + 32, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  z.avail_in = static_cast<uInt>(text.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  const int rc = deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  if (rc != Z_STREAM_END) throw std::runtime_error("deflate");
  return out;
}

LoopbackServer::LoopbackServer(std::chrono::seconds maxLifetime, bool keepAlive)
    : server_(std::make_unique<httplib::Server>()) {
  // One request a connection unless asked: an idle kept-alive connection
  // holds the stop back until its keep-alive time-out.
  if (keepAlive) {
    server_->set_keep_alive_max_count(100);
    server_->set_keep_alive_timeout(1);
  } else {
    server_->set_keep_alive_max_count(1);
  }
  auto handler = [this](const httplib::Request& req, httplib::Response& res) { Handle(&req, &res); };
  server_->Get(".*", handler);
  server_->Post(".*", handler);
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("the loopback server found no free port");
  // The socket listens from here on, so requests queue up even before the
  // accept loop below runs.
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  watchdog_ = std::thread([this, maxLifetime] {
    std::unique_lock lock(mutex_);
    if (!stopped_.wait_for(lock, maxLifetime, [this] { return stopping_; })) {
      // Stop locks the same mutex, so holding it here would deadlock.
      lock.unlock();
      Stop();
    }
  });
}

LoopbackServer::~LoopbackServer() {
  // Both threads use members of this object, so they are ended and joined before the members go.
  Stop();
  if (watchdog_.joinable()) watchdog_.join();
  if (thread_.joinable()) thread_.join();
}

void LoopbackServer::Stop() {
  // The watchdog and the owner may both call this. The later caller blocks until the first has
  // finished, so the server has been told to stop by the time either returns.
  std::call_once(stopOnce_, [this] {
    {
      std::lock_guard lock(mutex_);
      // Set under the mutex so that a waiter between its check and its sleep cannot miss the
      // notification.
      stopping_ = true;
    }
    stopped_.notify_all();
    // A stop before the accept loop has begun would be lost; it begins at once.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!server_->is_running() && std::chrono::steady_clock::now() < giveUp) std::this_thread::yield();
    server_->stop();
  });
}

std::string LoopbackServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

void LoopbackServer::Script(const std::string& path, Reply reply) {
  std::lock_guard lock(mutex_);
  script_[path] = std::move(reply);
}

std::vector<Received> LoopbackServer::Requests() const {
  std::lock_guard lock(mutex_);
  return received_;
}

size_t LoopbackServer::RequestCount() const {
  std::lock_guard lock(mutex_);
  return received_.size();
}

std::vector<Received> LoopbackServer::RequestsTo(const std::string& path) const {
  std::lock_guard lock(mutex_);
  std::vector<Received> out;
  std::copy_if(received_.begin(), received_.end(), std::back_inserter(out),
               [&](const Received& r) { return r.path == path; });
  return out;
}

// True when the server is stopping, false when the full time has passed.
bool LoopbackServer::WaitOrStopped(double seconds) {
  std::unique_lock lock(mutex_);
  return stopped_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return stopping_; });
}

void LoopbackServer::Handle(const void* request, void* response) {
  const auto& req = *static_cast<const httplib::Request*>(request);
  auto& res = *static_cast<httplib::Response*>(response);

  Received got;
  got.method = req.method;
  got.path = req.path;
  for (const auto& [name, value] : req.headers) got.headers.emplace(Lower(name), value);
  got.body = req.body;
  got.remotePort = req.remote_port;
  const std::string type = req.get_header_value("Content-Type");
  if (req.is_multipart_form_data()) {
    got.multipart = true;
    // The parts come keyed by name; the body order is their order of appearance.
    std::vector<std::pair<size_t, std::pair<std::string, std::string>>> ordered;
    for (const auto& [name, file] : req.files) {
      // The first place the name appears in the raw body serves as the sort key that restores the
      // sending order.
      const size_t at = req.body.find("name=\"" + name + "\"");
      ordered.push_back({at, {name, file.content}});
    }
    std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& entry : ordered) got.fields.push_back(std::move(entry.second));
  } else if (type.starts_with("application/x-www-form-urlencoded")) {
    got.fields = ParseUrlEncoded(req.body);
  }
  // The query is parsed from the raw target; here the last value of a repeated name wins.
  const size_t q = req.target.find('?');
  if (q != std::string::npos)
    for (auto& [name, value] : ParseUrlEncoded(req.target.substr(q + 1))) got.query[name] = value;

  Reply reply;
  bool scripted = false;
  {
    std::lock_guard lock(mutex_);
    // Logged before the script is looked up, so requests answered with 404 count too.
    received_.push_back(got);
    if (auto it = script_.find(req.path); it != script_.end()) {
      // A copy, so a later Script call cannot change an answer already under way.
      reply = it->second;
      scripted = true;
    }
  }
  if (!scripted) {
    res.status = 404;
    res.set_content("not scripted", "text/plain");
    return;
  }
  if (reply.delaySeconds > 0 && WaitOrStopped(reply.delaySeconds)) {
    res.status = 503;
    return;
  }
  res.status = reply.status;
  if (reply.gzip) res.set_header("Content-Encoding", "gzip");
  // Compression comes before the cutting, so the pieces are slices of the gzip stream.
  std::string body = reply.gzip ? Gzip(reply.body) : reply.body;
  if (reply.pieces <= 1) {
    res.set_content(body, reply.contentType);
    return;
  }
  // Rounds up: 10 bytes in 3 pieces gives a size of 4, sent as 4, 4 and 2.
  const size_t pieceSize = (body.size() + static_cast<size_t>(reply.pieces) - 1) / static_cast<size_t>(reply.pieces);
  // The provider runs after Handle has returned, so the offset and the body live in shared
  // pointers that it owns.
  auto sent = std::make_shared<size_t>(0);
  auto shared = std::make_shared<std::string>(std::move(body));
  res.set_chunked_content_provider(
      reply.contentType, [this, shared, sent, pieceSize, gap = reply.pieceGapSeconds](size_t, httplib::DataSink& sink) {
        // The gap falls between pieces; the first goes out at once.
        if (*sent > 0 && WaitOrStopped(gap)) return false;  // stopping: the answer ends cut short
        const size_t n = std::min(pieceSize, shared->size() - *sent);
        if (n > 0 && !sink.write(shared->data() + *sent, n)) return false;
        *sent += n;
        if (*sent >= shared->size()) sink.done();
        return true;
      });
}

}  // namespace nettest
