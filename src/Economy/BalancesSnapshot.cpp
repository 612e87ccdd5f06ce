// The automation snapshot's "balances": the record's coin and key balances,
// which is what the counters count to.
#include "Persistence/SaveManager.h"
#include "Platform/Automation/Snapshot.h"

namespace Economy {
namespace {

[[maybe_unused]] const bool balancesRegistered = [] {
  Platform::Snapshot::RegisterField("balances", [] {
    const Persistence::SaveData& record = Persistence::SaveManager::SaveData();
    return Platform::Json{{"coins", record.cointCount}, {"keys", record.keyCount}};
  });
  return true;
}();

}  // namespace
}  // namespace Economy
