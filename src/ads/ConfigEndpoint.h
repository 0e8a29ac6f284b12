// Where the remote ad configuration is fetched from: the command line's --config-url, else the
// environment's HUNTER_CONFIG_URL, else the game's own server.
#pragma once

#include <string>
#include <string_view>

namespace ads {

inline constexpr std::string_view kDefaultConfigUrl = "https://config.wildhunter.example/ads";

void SetConfigUrl(std::string url);
std::string ConfigUrl();

}  // namespace ads
