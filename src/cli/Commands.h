#pragma once
// tavo-cli's commands. main.cpp parses the arguments; each command lives in its own
// file. Exit status: 0 success, 1 the job ran and found errors, 2 bad usage or a
// file that cannot be used (message on stderr).
#include <optional>
#include <string>

namespace tavo::cli {

struct CommonArgs {
  std::string home;  // the application folder; empty: $TAVO_HOME or the executable's folder
};

struct NewArgs {
  std::string name;
  int columns = 8;
  int width = 20;
  std::string comments;  // source comment file; empty: the default CmtPC.CMT
};
struct CompileArgs {
  std::string project;
};
struct RebuildArgs {
  std::string seqFile;
  std::string project;
};
struct SimulateArgs {
  std::string project;
  int scans = 1;
  int elapsedMs = 20;
  std::string inputFile;
  std::string trace;  // comma-separated register names
};
struct RunArgs {
  std::string project;
  std::optional<double> seconds;
  std::optional<double> statsEvery;  // seconds between statistics lines while running
  bool noExchange = false;           // run without the shared block, by choice
  std::string modbus;                // "[ADDR:]PORT" to serve Modbus TCP on; empty: no server
  bool modbusReadOnly = false;       // the server refuses every write
  std::string sharedGroup;           // the group that may read and write the block too
};
struct DumpArgs {
  std::string project;
  bool json = false;
};

int RunNew(const CommonArgs& common, const NewArgs& args);
int RunCompile(const CommonArgs& common, const CompileArgs& args);
int RunRebuild(const CommonArgs& common, const RebuildArgs& args);
int RunSimulate(const CommonArgs& common, const SimulateArgs& args);
int RunRun(const CommonArgs& common, const RunArgs& args);
int RunDump(const CommonArgs& common, const DumpArgs& args);

}  // namespace tavo::cli
