#pragma once
// What a running program may ask of the machine: sounds (BEP) and a shutdown (SDN).
namespace tavo {

// The BEP instruction's sounds after its value mapping: 1 simple beep, 2 asterisk,
// 3 exclamation, 4 critical stop, 5 question, 6 default.
enum class BeepKind { None = 0, Simple = 1, Asterisk = 2, Exclamation = 3, Hand = 4, Question = 5, Default = 6 };

class ISystemActions {
 public:
  virtual ~ISystemActions() = default;
  virtual void Beep(BeepKind kind) = 0;
  virtual void RequestShutdown() = 0;
};

// True when TAVO_NO_SHUTDOWN=1: every front end then only logs a shutdown request.
bool ShutdownDisabledByEnvironment();

}  // namespace tavo
