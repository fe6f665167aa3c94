#pragma once
// The Modbus TCP server of a run: its own thread polls the listening socket and up to
// `maxClients` connections, and answers each whole request through RequestHandler. It
// shares nothing with the scan thread but the block's cells and the statistics, which
// are readable at any time, so the scan never waits for it.
#include <modbus.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "modbus/RequestHandler.h"

namespace tavo::modbus {

struct ServerOptions {
  std::string address = "127.0.0.1";
  int port = 502;  // 0: any free port (Port() tells which)
  bool readOnly = false;
  std::size_t maxClients = 32;
  std::chrono::milliseconds idleLimit{60000};
  // How long the rest of a frame may take once its first byte came.
  std::chrono::milliseconds byteTimeout{200};
};

// "[ADDR:]PORT" as --modbus takes it; false when it is not an IPv4 address and a port.
bool ParseEndpoint(const std::string& text, ServerOptions& options);

class ModbusServer {
 public:
  ModbusServer(std::span<std::int32_t> block, RequestHandler::StatisticsSource statistics, ServerOptions options,
               RequestHandler::BlockCheck intact = {});
  ~ModbusServer();  // stops and joins
  ModbusServer(const ModbusServer&) = delete;
  ModbusServer& operator=(const ModbusServer&) = delete;

  // Listens and starts the thread; false with Error() when the address cannot be had.
  bool Start();
  void Stop();
  int Port() const { return port_; }
  const std::string& Error() const { return error_; }

 private:
  struct Client {
    int fd;
    std::chrono::steady_clock::time_point lastRequest;
  };
  void Serve();
  void Accept();
  // False when the connection is to close.
  bool Receive(Client& client);
  void CloseClient(std::size_t index);
  void DropIdle(std::chrono::steady_clock::time_point now);
  int PollTimeoutMs(std::chrono::steady_clock::time_point now) const;

  RequestHandler handler_;
  ServerOptions options_;
  modbus_t* ctx_ = nullptr;
  int listenFd_ = -1;
  int wakeFd_ = -1;
  int port_ = 0;
  std::string error_;
  std::vector<Client> clients_;
  std::thread thread_;
};

}  // namespace tavo::modbus
