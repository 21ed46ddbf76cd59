#pragma once

#include <QString>

#include <cstdint>

// The navigation globals shared by the windows. Windows pass nothing to each
// other but these (and the record blocks of each certificate type). Defined
// once, by the program (Globals.cpp).

// The operation the user chose.
enum AccionValue : int {
    AccionCrear = 1,
    AccionModificar = 2,
    AccionEliminar = 3,
    AccionVisualizar = 4,
    AccionImprimir = 5, // print, PDF or sign
    AccionCopiar = 6,
};

// Certificate types.
enum TipoCertificadoValue : int {
    TipoCroquis = 0,
    TipoIndividual = 1,
    TipoComuna = 2,
    TipoEscomesa = 3,
    TipoRevisionPeriodica = 6,
    TipoMarcha = 7,
    TipoInspeccion = 8,
    TipoInspeccionComuna = 9,
    TipoGLPPropio = 10,
    TipoGLPDepositos = 11,
    TipoVehiclesEsbarjo = 12,
    TipoCorreccionAnomalias = 13,
    TipoRevisionGLPVehicles = 14,
};

extern int Accion;
extern int TipoCertificado;
// Project numbers, customer ids and ProId are 32-bit: the columns are.
extern std::int32_t NumProyecto;
extern int NumCopias;
extern bool EsNova;
extern bool EsReceptora5;
extern bool TotsElsProjectes;
extern int TipoRevision;
extern std::int32_t gIdCliente;
// The technician of the certificate in hand (Tecnicos.IdTecnico); 0 until one
// is chosen or the company window has been opened.
extern int IdTecnico;

// Set once by the start-up.
extern QString RutaBD;
extern QString CadenaConexion;
extern QString VersionPrograma;
