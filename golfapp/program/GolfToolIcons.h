// The symbols of the golf program's toolbar buttons.
#pragma once

// Registers a symbol for every button of the golf program's bars (the kit
// draws them at each bar's image size). Safe to call more than once.
void RegisterGolfToolIcons();
