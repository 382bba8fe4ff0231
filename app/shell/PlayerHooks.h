#pragma once

// Joins the player's remote control and the status poll to the program's hooks.
namespace PlayerHooks {

void Install();

} // namespace PlayerHooks
