#pragma once

// Brings the database behind `cn` up to date: the thirteen schema steps and the
// simultaneity refill, in their fixed order. Safe to run on an up-to-date file.
void ActualizarEsquema();
