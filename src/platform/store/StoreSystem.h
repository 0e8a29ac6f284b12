// The store's part of the frame: the running engine's database, written out once a frame after
// the queued events (which may have changed it) and when the engine stops.
#pragma once

#include <memory>

#include "platform/core/FrameLoop.h"
#include "platform/store/PrefsDatabase.h"

namespace engine {

class StoreSystem final : public EngineSystem {
 public:
  // Without a database of its own the engine keeps its store in memory.
  explicit StoreSystem(std::unique_ptr<PrefsDatabase> db = nullptr)
      : db_(db ? std::move(db) : PrefsDatabase::OpenInMemory()) {}
  ~StoreSystem() override { db_->Flush(); }
  StoreSystem(const StoreSystem&) = delete;
  StoreSystem& operator=(const StoreSystem&) = delete;

  static PrefsDatabase& current() { return Running<StoreSystem>().database(); }
  PrefsDatabase& database() { return *db_; }
  void FlushStage(FrameLoop&) override { db_->Flush(); }

 private:
  std::unique_ptr<PrefsDatabase> db_;
};

}  // namespace engine
