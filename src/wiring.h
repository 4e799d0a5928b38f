// Ties the layers together.
#pragma once

/// Fills the tables through which a lower layer reaches a higher one.
void wire_layers();
