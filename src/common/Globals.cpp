/*
 * Defines the shared navigation globals: numbers are zero, flags false and paths empty until
 * start-up; the version comes from VESK_VERSION.
 */
#include "common/Globals.h"

int Accion = 0;
int TipoCertificado = 0;
std::int32_t NumProyecto = 0;
int NumCopias = 0;
bool EsNova = false;
bool EsReceptora5 = false;
bool TotsElsProjectes = false;
int TipoRevision = 0;
std::int32_t gIdCliente = 0;
int IdTecnico = 0;

QString RutaBD;
QString CadenaConexion;
QString VersionPrograma = QStringLiteral(VESK_VERSION);
