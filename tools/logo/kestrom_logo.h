// KESTROM_LOGO: the soccer program's logo, "3D KESTROM" beside a ball on white, drawn in code.
#pragma once

#include <cstdint>
#include <vector>

inline constexpr int kKestromLogoWidth = 182;
inline constexpr int kKestromLogoHeight = 67;

// The logo's pixels as a 24-bit bitmap stores them: rows bottom-up, each
// pixel blue, green, red, each row padded to 4 bytes. The background is
// pure white (the program draws white as transparent).
std::vector<std::uint8_t> DrawKestromLogo();

// Writes the logo as a 24-bit BMP file; 0 on success, -1 when it cannot be written.
int WriteKestromLogo(const char* path);
