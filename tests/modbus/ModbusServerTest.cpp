// The server's own thread and its limits, over loopback without tavo-cli.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <chrono>

#include "modbus/ModbusServer.h"

namespace tavo::modbus {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Opens a blocking TCP socket to the loopback port. A failed connect is only recorded as a test
// failure, and the descriptor is returned anyway.
int Connect(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<std::uint16_t>(port));
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  EXPECT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to), 0);
  return fd;
}

// Whether the server closed `fd` within `limit`.
bool ClosedWithin(int fd, std::chrono::milliseconds limit) {
  pollfd p{fd, POLLIN, 0};
  // A timeout, or poll reporting anything other than one ready descriptor, counts as not closed.
  if (poll(&p, 1, static_cast<int>(limit.count())) != 1) return false;
  char byte = 0;
  // A readable socket counts as closed when recv sees end of stream or an error. If a data byte
  // arrives instead, the socket counts as still open.
  return recv(fd, &byte, 1, 0) <= 0;
}

TEST(ModbusServer, AnIdleClientIsDroppedAndAnActiveOneKept) {
  std::array<std::int32_t, kBlockCells> block{};
  ServerOptions options;
  // Port 0 lets the system choose the port; Port() then reports the one actually bound.
  options.port = 0;
  options.idleLimit = 400ms;
  ModbusServer server(block, {}, options);
  ASSERT_TRUE(server.Start()) << server.Error();
  ASSERT_GT(server.Port(), 1024);

  const int idle = Connect(server.Port());
  const int active = Connect(server.Port());
  const auto start = Clock::now();
  // Read coil 0, every 100 ms, until the idle one is gone.
  const std::uint8_t request[] = {0, 1, 0, 0, 0, 6, 1, 1, 0, 0, 0, 1};
  bool idleClosed = false;
  // Each round sends on the active socket, waits up to 30 s for its answer, then gives the idle
  // socket 100 ms to be closed. The active client therefore keeps talking while the idle one never
  // sends anything.
  while (!idleClosed && Clock::now() - start < 30s) {
    ASSERT_EQ(send(active, request, sizeof request, MSG_NOSIGNAL), static_cast<ssize_t>(sizeof request));
    std::uint8_t answer[32];
    pollfd p{active, POLLIN, 0};
    ASSERT_EQ(poll(&p, 1, 30000), 1);
    ASSERT_EQ(recv(active, answer, sizeof answer, 0), 10) << "the active client is answered";
    idleClosed = ClosedWithin(idle, 100ms);
  }
  EXPECT_TRUE(idleClosed);
  // The idle client must not be dropped before the idle limit has passed since the test started
  // counting.
  EXPECT_GE(Clock::now() - start, 400ms);
  close(idle);
  close(active);
}

TEST(ModbusServer, AnAddressInUseIsReported) {
  std::array<std::int32_t, kBlockCells> block{};
  ServerOptions options;
  options.port = 0;
  ModbusServer first(block, {}, options);
  ASSERT_TRUE(first.Start());
  // The second server asks for the exact port the first still holds, so its Start must fail and
  // leave a message.
  options.port = first.Port();
  ModbusServer second(block, {}, options);
  EXPECT_FALSE(second.Start());
  EXPECT_FALSE(second.Error().empty());
}

TEST(ModbusServer, EndpointsTakeAnOptionalIPv4AddressAndAPort) {
  struct {
    const char* text;
    bool valid;
    const char* address;
    int port;
  } cases[] = {
      {"1502", true, "127.0.0.1", 1502}, {"0.0.0.0:502", true, "0.0.0.0", 502},
      {"10.1.2.3:65535", true, "10.1.2.3", 65535}, {"65536", false, "", 0}, {"host:502", false, "", 0},
      {":502", false, "", 0}, {"127.0.0.1:", false, "", 0}, {"-1", false, "", 0}, {"12ab", false, "", 0},
  };
  for (const auto& c : cases) {
    ServerOptions options;
    EXPECT_EQ(ParseEndpoint(c.text, options), c.valid) << c.text;
    // For refused text, the options are not checked.
    if (!c.valid) continue;
    EXPECT_EQ(options.address, c.address) << c.text;
    EXPECT_EQ(options.port, c.port) << c.text;
  }
}

}  // namespace
}  // namespace tavo::modbus
