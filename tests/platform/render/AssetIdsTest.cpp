// Sounds, pictures and meshes are made on worker threads (packed sounds decode beside the start-up)
// while the main thread makes its own: every one must still get an id of its own, or the device's
// caches, keyed by id, would play or draw one in place of another.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <thread>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

namespace engine {
namespace {

template <class Asset>
std::size_t DistinctIdsMadeOnThreads(int threads, int each) {
  std::vector<std::vector<std::uint64_t>> ids(static_cast<std::size_t>(threads));
  {
    std::vector<std::jthread> workers;
    for (auto& mine : ids)
      workers.emplace_back([&mine, each] {
        for (int i = 0; i < each; ++i) mine.push_back(Asset().id);
      });
  }
  std::set<std::uint64_t> all;
  for (const auto& mine : ids) all.insert(mine.begin(), mine.end());
  return all.size();
}

TEST(AssetIds, EveryAssetMadeOnAnyThreadHasAnIdOfItsOwn) {
  constexpr int kThreads = 8, kEach = 20000;
  EXPECT_EQ(DistinctIdsMadeOnThreads<AudioClip>(kThreads, kEach), std::size_t(kThreads * kEach)) << "sounds";
  EXPECT_EQ(DistinctIdsMadeOnThreads<Texture>(kThreads, kEach), std::size_t(kThreads * kEach)) << "pictures";
  EXPECT_EQ(DistinctIdsMadeOnThreads<Mesh>(kThreads, kEach), std::size_t(kThreads * kEach)) << "meshes";
}

}  // namespace
}  // namespace engine
