#pragma once
// The six global hot keys and the volume slider.

// Registers the six keys on the label "标签1" in table order; a failure shows its message.
void RegisterHotkeys();
void OnHotkey(int identifier, int unused);
void OnVolumeSliderChanged();
