// Replaced by the aiming engine.
