#pragma once

/// The settings of "cipher" that the stores, the packaged files and the server's transport decipher with. Checked
/// once at the start, before anything is read with them: a key of the wrong length or kind would otherwise end the
/// game in the middle of loading a store.
namespace CipherSettings {

/// Throws std::runtime_error, in words for the player, naming the first setting that is wrong.
void Check();

}  // namespace CipherSettings
