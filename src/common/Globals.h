#pragma once

#include <QString>

#include <cstdint>

// The navigation globals shared by the windows. Windows pass nothing to each
// other but these (and the record blocks of each certificate type).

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

inline int Accion = 0;
inline int TipoCertificado = 0;
// Project numbers, customer ids and ProId are 32-bit: the columns are.
inline std::int32_t NumProyecto = 0;
inline int NumCopias = 0;
inline bool EsNova = false;
inline bool EsReceptora5 = false;
inline bool TotsElsProjectes = false;
inline int TipoRevision = 0;
inline std::int32_t gIdCliente = 0;
// The technician of the certificate in hand (Tecnicos.IdTecnico); 0 until one
// is chosen or the company window has been opened.
inline int IdTecnico = 0;

// Set once by the start-up.
inline QString RutaBD;
inline QString CadenaConexion;
inline QString VersionPrograma = QStringLiteral(VESK_VERSION);
