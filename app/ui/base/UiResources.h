#pragma once
// The pictures built into the UI library. The library is static, so its resources are
// registered explicitly before the first use.
void EnsureUiResources();
