/*
 * Runs a libmodbus TCP server on its own thread. Start creates the context, listens, reads back
 * the bound port and makes an eventfd, then starts Serve. Serve polls the eventfd, the listening
 * socket and every client; a readable client gets one modbus_receive handed to RequestHandler. A
 * client is closed when receiving fails, the handler says Close, or it stays idle past idleLimit.
 * Stop signals the eventfd, joins, and only then closes the remaining clients and the sockets, so
 * clients_ is used by one thread at a time.
 */
#include "modbus/ModbusServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>

namespace tavo::modbus {
namespace {

using Clock = std::chrono::steady_clock;

void SetNonBlocking(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK); }

}  // namespace

bool ParseEndpoint(const std::string& text, ServerOptions& options) {
  const std::size_t colon = text.rfind(':');
  const std::string address = colon == std::string::npos ? options.address : text.substr(0, colon);
  const std::string port = colon == std::string::npos ? text : text.substr(colon + 1);
  in_addr parsed{};
  if (inet_pton(AF_INET, address.c_str(), &parsed) != 1) return false;
  int value = -1;
  const auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), value);
  // The port must fill the whole string, so "502x" and "" fail.
  if (ec != std::errc() || end != port.data() + port.size() || value < 0 || value > 65535) return false;
  options.address = address;
  options.port = value;
  return true;
}

ModbusServer::ModbusServer(std::span<std::int32_t> block, RequestHandler::StatisticsSource statistics,
                           ServerOptions options, RequestHandler::BlockCheck intact)
    : handler_(block, std::move(statistics), options.readOnly, std::move(intact)), options_(std::move(options)) {}

ModbusServer::~ModbusServer() {
  // Stopped before the context is freed, because the serving thread uses ctx_.
  Stop();
  if (ctx_) modbus_free(ctx_);
}

bool ModbusServer::Start() {
  ctx_ = modbus_new_tcp(options_.address.c_str(), options_.port);
  if (!ctx_) {
    error_ = modbus_strerror(errno);
    return false;
  }
  const auto byteUs = std::chrono::duration_cast<std::chrono::microseconds>(options_.byteTimeout).count();
  // The timeout is split into seconds and microseconds: 200 ms gives 0 s and 200000 µs.
  modbus_set_byte_timeout(ctx_, static_cast<std::uint32_t>(byteUs / 1000000), static_cast<std::uint32_t>(byteUs % 1000000));
  listenFd_ = modbus_tcp_listen(ctx_, static_cast<int>(options_.maxClients));
  if (listenFd_ < 0) {
    error_ = modbus_strerror(errno);
    return false;
  }
  // Non-blocking so that Accept's loop ends once the queue is empty, when accept4 fails.
  SetNonBlocking(listenFd_);
  sockaddr_in bound{};
  socklen_t length = sizeof bound;
  // With port 0 the kernel picks the port, and this reads it back for Port().
  if (getsockname(listenFd_, reinterpret_cast<sockaddr*>(&bound), &length) == 0) port_ = ntohs(bound.sin_port);
  wakeFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (wakeFd_ < 0) {
    error_ = std::strerror(errno);
    return false;
  }
  // Started last, so every descriptor Serve polls is already open.
  thread_ = std::thread([this] { Serve(); });
  return true;
}

void ModbusServer::Stop() {
  if (thread_.joinable()) {
    const std::uint64_t one = 1;
    (void)!write(wakeFd_, &one, sizeof one);
    thread_.join();
  }
  while (!clients_.empty()) CloseClient(clients_.size() - 1);
  if (listenFd_ >= 0) close(listenFd_);
  if (wakeFd_ >= 0) close(wakeFd_);
  listenFd_ = wakeFd_ = -1;
}

void ModbusServer::Serve() {
  std::vector<pollfd> fds;
  for (;;) {
    // Rebuilt every round because clients_ changes; client i sits at fds[i + 2].
    fds.assign({{wakeFd_, POLLIN, 0}, {listenFd_, POLLIN, 0}});
    for (const Client& c : clients_) fds.push_back({c.fd, POLLIN, 0});
    // The timeout reaches no further than the nearest idle deadline, so DropIdle runs on time.
    // EINTR just loops again; any other poll error ends the thread.
    if (poll(fds.data(), fds.size(), PollTimeoutMs(Clock::now())) < 0 && errno != EINTR) return;
    if (fds[0].revents) return;
    // Back to front: closing a client moves only the ones after it.
    for (std::size_t i = clients_.size(); i-- > 0;)
      if (fds[i + 2].revents && !Receive(clients_[i])) CloseClient(i);
    // Accepted after the receive loop, because fds only has entries for the clients present at
    // poll time.
    if (fds[1].revents) Accept();
    DropIdle(Clock::now());
  }
}

// One over the limit is accepted only to be closed at once: the client sees its
// connection refused rather than waiting in the queue.
void ModbusServer::Accept() {
  for (;;) {
    const int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) return;
    if (clients_.size() >= options_.maxClients) {
      close(fd);
      continue;
    }
    clients_.push_back({fd, Clock::now()});
  }
}

bool ModbusServer::Receive(Client& client) {
  std::uint8_t frame[MODBUS_TCP_MAX_ADU_LENGTH];
  modbus_set_socket(ctx_, client.fd);
  const int length = modbus_receive(ctx_, frame);
  if (length < 0) return false;  // closed, malformed or too long
  // Nothing to answer: the connection stays open, but its idle time is not refreshed.
  if (length == 0) return true;
  client.lastRequest = Clock::now();
  // Any outcome other than Answered closes the connection.
  return handler_.Handle(ctx_, {frame, static_cast<std::size_t>(length)}) == Outcome::Answered;
}

void ModbusServer::CloseClient(std::size_t index) {
  close(clients_[index].fd);
  clients_.erase(clients_.begin() + static_cast<std::ptrdiff_t>(index));
}

void ModbusServer::DropIdle(Clock::time_point now) {
  for (std::size_t i = clients_.size(); i-- > 0;)
    if (now - clients_[i].lastRequest >= options_.idleLimit) CloseClient(i);
}

int ModbusServer::PollTimeoutMs(Clock::time_point now) const {
  auto wait = std::chrono::milliseconds(1000);
  for (const Client& c : clients_) {
    // Rounded up, so poll never wakes just before a deadline. With idleLimit 60000 ms and a last
    // request 59500.2 ms ago, left is 500 ms. A deadline already past gives 0, and poll returns at
    // once.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(c.lastRequest + options_.idleLimit - now);
    wait = std::min(wait, std::max(left, std::chrono::milliseconds(0)));
  }
  return static_cast<int>(wait.count());
}

}  // namespace tavo::modbus
